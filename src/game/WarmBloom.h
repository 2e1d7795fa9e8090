#pragma once

#include <cstdint>
#include <memory>

namespace pf::display {
class Bitmap;
}

// The flash that covers the stage at a win, a teleport, an ejection and a return: an
// opaque bloom of warm light, brightest at the centre and deepening to ember at the edges,
// so a dark, quiet game is not thrown into a pale white screen.

// Its colour (0xAARRGGBB, opaque) at `reach` from the centre: 0 at the centre, 1 at a
// corner of the stage.
std::uint32_t bloomColour(double reach);

// A picture of the stage's size showing the bloom, at alpha 0.
std::shared_ptr<pf::display::Bitmap> warmBloom(double stageWidth, double stageHeight);
