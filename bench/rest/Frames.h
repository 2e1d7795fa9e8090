#pragma once

#include <SDL.h>

#include <vector>

namespace rest {

// One geometry call: a texture (null for plain colour) with its modes, and its triangles:
// `indices` into `vertices`, or without indices the vertices three by three.
struct Call
{
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// A frame: cleared to the background, then the calls in order.
struct Frame
{
    SDL_Color background{};
    std::vector<Call> calls;
};

// A texture's pixels, ARGB8888, rows packed.
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<Uint32> data;
};

}  // namespace rest
