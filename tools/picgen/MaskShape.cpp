/*
 * Builds the mask's outline and eye holes as Cairo paths in unit coordinates. The functions only
 * add to the current path, so callers choose whether to fill, stroke or clip. The outline is
 * stored as its right half and mirrored for the left, which keeps the shape exactly symmetric.
 */
#include "tools/picgen/MaskShape.h"

namespace picgen::mask {

void silhouette(cairo_t* cr)
{
    // Right half from the top centre down to the chin, then the same points mirrored.
    struct Curve
    {
        double c1x, c1y, c2x, c2y, x, y;
    };
    static constexpr Curve right[] = {
        {0.22, -0.80, 0.40, -0.76, 0.56, -0.66}, {0.72, -0.56, 0.88, -0.48, 1.03, -0.50},
        {1.01, -0.34, 0.98, -0.16, 0.92, -0.02}, {0.86, 0.12, 0.80, 0.24, 0.70, 0.36},
        {0.56, 0.52, 0.44, 0.64, 0.28, 0.71},    {0.16, 0.76, 0.07, 0.78, 0.00, 0.78},
    };
    // Starts a new sub-path so the outline is not joined to a path already built, such as eyes
    // added before it.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -0.76);
    for (const Curve& c : right) {
        cairo_curve_to(cr, c.c1x, c.c1y, c.c2x, c.c2y, c.x, c.y);
    }
    // Back up the left side: each curve reversed and mirrored.
    constexpr int count = sizeof right / sizeof right[0];
    for (int i = count - 1; i >= 0; --i) {
        const Curve& c = right[i];
        // Reversing a curve needs its start point: the previous curve's end, or the top centre (0,
        // -0.76) for the first curve. The control points swap order and x flips sign.
        const double startX = i > 0 ? right[i - 1].x : 0.0;
        const double startY = i > 0 ? right[i - 1].y : -0.76;
        cairo_curve_to(cr, -c.c2x, c.c2y, -c.c1x, c.c1y, -startX, startY);
    }
    cairo_close_path(cr);
}

void almondEye(cairo_t* cr, double side, double open, double slant)
{
    const double innerX = 0.15;
    const double innerY = -0.13;
    const double outerX = 0.63;
    const double outerY = -0.13 - 0.08 * slant;
    // The upper lid bulges by 0.17 times open and the lower lid by 0.11. With slant 1 the outer
    // corner sits 0.08 above the inner one, at y -0.21.
    const double up = 0.17 * open;
    const double down = 0.11 * open;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, side * innerX, innerY);
    cairo_curve_to(cr, side * 0.24, innerY - up, side * 0.50, outerY - up * 1.05, side * outerX, outerY);
    cairo_curve_to(cr, side * 0.52, outerY + down, side * 0.27, innerY + down, side * innerX, innerY);
    cairo_close_path(cr);
}

void almondEyes(cairo_t* cr)
{
    almondEye(cr, 1);
    almondEye(cr, -1);
}

}  // namespace picgen::mask
