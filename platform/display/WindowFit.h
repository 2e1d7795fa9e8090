#pragma once

#include "platform/display/Point.h"

namespace pf::display {

// A width and a height, in points or pixels.
struct Extent
{
    int width = 0;
    int height = 0;

    bool operator==(const Extent&) const = default;
};

// The window for a stage of `wanted` points on a display whose usable area is `usable`:
// the wanted size when it fits, else the largest size of the same shape that does.
Extent fitWindow(Extent wanted, Extent usable);

// The stage is drawn over the whole window, scaled: a point of the window to the stage
// pixel under it, and back.
Point windowToStage(double x, double y, Extent window, Extent stage);
Point stageToWindow(double x, double y, Extent window, Extent stage);

}  // namespace pf::display
