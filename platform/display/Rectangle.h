#pragma once

namespace pf::display {

// An axis-aligned rectangle: top-left corner and size, in pixels.
struct Rectangle
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    Rectangle() = default;
    Rectangle(double rx, double ry, double w, double h) : x(rx), y(ry), width(w), height(h) {}
};

}  // namespace pf::display
