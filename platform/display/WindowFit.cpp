#include "platform/display/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace pf::display {

Extent fitWindow(Extent wanted, Extent usable)
{
    if (wanted.width <= usable.width && wanted.height <= usable.height)
        return wanted;
    if (wanted.width <= 0 || wanted.height <= 0 || usable.width <= 0 || usable.height <= 0)
        return wanted;
    const double scale =
        std::min(static_cast<double>(usable.width) / wanted.width, static_cast<double>(usable.height) / wanted.height);
    // Rounded down so neither side passes the display; at least a pixel each way.
    return {std::max(1, static_cast<int>(std::floor(wanted.width * scale + 1e-9))),
            std::max(1, static_cast<int>(std::floor(wanted.height * scale + 1e-9)))};
}

namespace {

// A size not known yet maps one to one.
double ratio(int to, int from)
{
    return from > 0 && to > 0 ? static_cast<double>(to) / from : 1.0;
}

}  // namespace

Point windowToStage(double x, double y, Extent window, Extent stage)
{
    return {x * ratio(stage.width, window.width), y * ratio(stage.height, window.height)};
}

Point stageToWindow(double x, double y, Extent window, Extent stage)
{
    return {x * ratio(window.width, stage.width), y * ratio(window.height, stage.height)};
}

}  // namespace pf::display
