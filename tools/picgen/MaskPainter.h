#pragma once

#include "tools/picgen/Canvas.h"
#include "tools/picgen/Colour.h"
#include "tools/picgen/Noise.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace picgen {

// Everything that tells one mask kind from another. The drawing hooks work in the mask's
// unit coordinates (see MaskShape.h); those on the face are clipped to the outline.
struct MaskLook
{
    Colour top;            // colour of the forehead
    Colour bottom;         // colour of the chin
    Colour rim;            // outline ink
    Colour highlight;      // light catching the upper rim
    double mottle = 0.12;  // strength of the watercolour unevenness
    double grain = 0.05;   // paper grain over the face
    // A pale glow around the outline, for a face darker than the stage it lies on.
    std::optional<Colour> moonlight;
    // Paints over the base colour, before shading (bands, metal streaks).
    std::function<void(cairo_t*, Rng&)> surface;
    // The emblem on the face, after shading.
    std::function<void(cairo_t*, Rng&)> emblem;
    // The eye holes as a path; almond eyes when empty.
    std::function<void(cairo_t*)> eyes;
    // Drawn after the outline, unclipped (cracks, rivets).
    std::function<void(cairo_t*, Rng&)> finish;
    // A piece missing from the mask (its shadow included), as a path.
    std::function<void(cairo_t*)> cut;
};

// Paints the mask centred on (cx, cy), `radius` pixels per unit, onto the canvas.
void paintMask(const Canvas& canvas, double cx, double cy, double radius, const MaskLook& look, std::uint32_t seed);

}  // namespace picgen
