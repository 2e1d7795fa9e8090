#pragma once

#include "tools/picgen/Colour.h"
#include "tools/picgen/Noise.h"

#include <cairo.h>

#include <cstdint>

namespace picgen {

// A hand-inked maze of columns x rows cells of `cell` pixels from (x0, y0), carved by a
// seeded walk so it is the same on every run.
void drawMaze(cairo_t* cr, Rng& rng, double x0, double y0, double cell, int columns, int rows, std::uint64_t seed,
              const Colour& colour, double width);

}  // namespace picgen
