#pragma once

#include "platform/display/Matrix.h"

#include <algorithm>

namespace pf::display {

// Grows to hold every point added; empty until the first one.
struct Bounds
{
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    bool empty = true;

    void add(double px, double py)
    {
        if (empty) {
            minX = maxX = px;
            minY = maxY = py;
            empty = false;
            return;
        }
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }

    // The four corners of the rectangle (x, y, w, h) through `m`.
    void addRect(const Matrix& m, double x, double y, double w, double h)
    {
        add(m.mapX(x, y), m.mapY(x, y));
        add(m.mapX(x + w, y), m.mapY(x + w, y));
        add(m.mapX(x, y + h), m.mapY(x, y + h));
        add(m.mapX(x + w, y + h), m.mapY(x + w, y + h));
    }

    double width() const { return empty ? 0.0 : maxX - minX; }
    double height() const { return empty ? 0.0 : maxY - minY; }
};

}  // namespace pf::display
