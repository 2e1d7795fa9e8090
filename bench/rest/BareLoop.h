#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/rest/Frames.h"

namespace rest {

// A bare SDL2 program: a window and a renderer of its own, of the kind asked for, its own copy
// of each of the game's textures for each filter it is drawn with, and the loop every SDL
// program has: events, clear, the frame's calls, present.
class BareLoop
{
public:
    enum class Kind {
        Software,  // SDL's software renderer
        Default,   // what SDL picks for the window's driver first (OpenGL under X)
    };
    using PixelsOf = std::function<const Pixels*(SDL_Texture*)>;

    // The textures every one of `frames` draws are made at once.
    BareLoop(Kind kind, int width, int height, const std::vector<Frame>& frames, PixelsOf pixelsOf);
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;
    ~BareLoop();

    // The next of the frames, in turn, shown.
    void frame();
    // `frame` drawn and read back, not shown: ARGB8888, rows packed.
    std::vector<Uint32> picture(const Frame& frame);
    std::string rendererName() const;

private:
    const std::vector<Frame>& frames_;
    PixelsOf pixelsOf_;
    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::pair<SDL_Texture*, SDL_ScaleMode>, SDL_Texture*> textures_;
    std::size_t next_ = 0;

    void draw(const Frame& frame);
    SDL_Texture* textureFor(SDL_Texture* game, SDL_ScaleMode scale);
};

}  // namespace rest
