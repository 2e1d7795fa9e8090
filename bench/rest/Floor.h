#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "bench/rest/Frames.h"

namespace rest {

// What the floor leaves out of the game's triangles, and why.
struct FloorCount
{
    std::size_t triangles = 0;  // the game's
    std::size_t drawn = 0;
    std::size_t addsNothing = 0;  // vertex alpha 0, or black added
    std::size_t offScreen = 0;
    std::size_t noArea = 0;
    std::size_t clearTexels = 0;  // samples only texels of alpha 0
    std::size_t oneToOne = 0;     // drawn, and sampled nearest
    std::size_t madeNearest = 0;  // of those, sampled linearly by the game
};

// The frames a bare program draws for the game's picture, found from the game's own calls
// whatever the game itself leaves out: the same triangles less those nobody can see, each
// picture drawn at its own size on whole pixels unrotated sampled nearest (SDL's default),
// consecutive triangles of the same texture and modes in one call. Unseen: a triangle whose
// vertices all have alpha 0, or are black under additive blending; one wholly off the screen;
// one of no area; one that samples only texels of alpha 0.
class Floor
{
public:
    using PixelsOf = std::function<const Pixels*(SDL_Texture*)>;

    Floor(int width, int height, PixelsOf pixelsOf);

    Frame of(const Frame& game);
    const FloorCount& count() const { return count_; }

private:
    // Texels of alpha above 0 in every rectangle from the corner, one row and column more
    // than the texture.
    struct VisibleTexels
    {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> sums;
    };

    int width_;
    int height_;
    PixelsOf pixelsOf_;
    FloorCount count_;
    std::unordered_map<SDL_Texture*, VisibleTexels> visibleTexels_;

    bool seen(const Call& call, const SDL_Vertex* const (&corner)[3]);
    bool samplesOnlyClearTexels(SDL_Texture* texture, const SDL_Vertex* const (&corner)[3]);
    bool oneToOne(SDL_Texture* texture, const SDL_Vertex* const (&corner)[3]) const;
    const VisibleTexels* visibleTexelsOf(SDL_Texture* texture);
};

}  // namespace rest
