#pragma once

namespace pf::display {

// A position or a vector, in pixels.
struct Point
{
    double x = 0.0;
    double y = 0.0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}
};

}  // namespace pf::display
