#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "bench/rest/Frames.h"

// The game's frames as it hands them to SDL. This program defines SDL_RenderClear,
// SDL_RenderGeometry and SDL_UpdateTexture itself: they keep what they are given and hand on
// to SDL's own (dlsym). A clear starts a frame.
namespace rest::recording {

// Everything kept forgotten; the pixels handed to textures from now on are kept.
void reset();

// Frames are kept from the next clear on, until stop().
void start();
std::vector<Frame> stop();

// Texture uploads made between start() and stop().
std::size_t uploads();
// The renderer the kept frames were drawn by; null before any.
SDL_Renderer* renderer();

// The pixels last handed to `texture` whole; null when none were. Off: uploads pass straight
// on, as while a side is timed (on again at reset()).
const Pixels* pixelsOf(SDL_Texture* texture);
void keepPixels(bool on);

}  // namespace rest::recording
