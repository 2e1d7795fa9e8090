/*
 * Small emblem shapes drawn around the origin in a unit frame that the caller translates and
 * scales. Some paint themselves at once (sun, spiral, the arrows, pauseBars, rivet, crack);
 * gearPath and flamePath only add to the current path for the caller to fill. The arrows pair a
 * brushStroke shaft with paintedHead, which builds its outline in a rotated, scaled frame and then
 * fills it with brushFill. Several calls change caps, joins, width or source on the caller's
 * context and leave them set.
 */
#include "tools/picgen/Emblems.h"

#include "tools/picgen/Effects.h"

#include <cmath>

namespace picgen::emblem {
namespace {

// A brushed arrow head at (x, y) pointing at `angle`: barbs swept back in curves, as a
// brush lays them in two strokes.
void paintedHead(cairo_t* cr, const Colour& colour, double x, double y, double angle, double size)
{
    // The head is built in its own rotated, scaled frame. After restore the path keeps its place,
    // while brushFill's width is in the caller's units.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    // The tip sits at 0.7 along the heading, the barbs sweep back to -0.75, and the notch between
    // them sits at -0.42.
    cairo_move_to(cr, 0.7, 0);
    cairo_curve_to(cr, 0.3, 0.15, -0.3, 0.55, -0.75, 0.72);
    cairo_curve_to(cr, -0.5, 0.35, -0.45, 0.15, -0.42, 0);
    cairo_curve_to(cr, -0.45, -0.15, -0.5, -0.35, -0.75, -0.72);
    cairo_curve_to(cr, -0.3, -0.55, 0.3, -0.15, 0.7, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    brushFill(cr, colour, size * 0.25);
}

void roundStroke(cairo_t* cr, const Colour& colour, double width)
{
    // No save or restore here, so the round caps and joins stay on the caller's context.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    colour.use(cr);
    cairo_stroke(cr);
}

}  // namespace

void sun(cairo_t* cr, const Colour& colour, int rays)
{
    colour.use(cr);
    for (int i = 0; i < rays; ++i) {
        const double angle = 2 * M_PI * i / rays;
        // Each ray's base spans 0.45 of half the angular step. With 12 rays the step is 30°, so
        // each base reaches 6.75° either side of the ray's angle.
        const double half = M_PI / rays * 0.45;
        // Even rays reach 1.0 and odd ones 0.82, which alternates long and short points.
        const double reach = i % 2 == 0 ? 1.0 : 0.82;
        cairo_move_to(cr, std::cos(angle - half) * 0.58, std::sin(angle - half) * 0.58);
        cairo_line_to(cr, std::cos(angle) * reach, std::sin(angle) * reach);
        cairo_line_to(cr, std::cos(angle + half) * 0.58, std::sin(angle + half) * 0.58);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // Starts a fresh sub-path, so the arc is not joined to any leftover current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 0.46, 0, 2 * M_PI);
    cairo_fill(cr);
}

void spiral(cairo_t* cr, const Colour& colour, double width, bool broken)
{
    const double turns = 2.4;
    const int steps = 220;
    // In a broken spiral, pieces after the first start 9 steps late, which leaves gaps. With 220
    // steps they cover 0..55, 64..110, 119..165 and 174..220.
    const int pieces = broken ? 4 : 1;
    for (int piece = 0; piece < pieces; ++piece) {
        const int from = steps * piece / pieces + (broken && piece > 0 ? 9 : 0);
        const int to = steps * (piece + 1) / pieces;
        // Broken pieces are knocked off the curve, each its own way.
        const double shiftX = broken ? (piece % 2 == 0 ? 0.07 : -0.06) : 0;
        // The shifts by piece are 0:(0.07, -0.05), 1:(-0.06, 0.06), 2:(0.07, 0.06) and 3:(-0.06,
        // -0.05).
        const double shiftY = broken ? (piece % 3 == 0 ? -0.05 : 0.06) : 0;
        for (int i = from; i <= to; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double angle = t * turns * 2 * M_PI;
            // The radius grows linearly from 0.08 at the centre to 0.98 at the last step, over 2.4
            // turns.
            const double radius = 0.08 + 0.9 * t;
            const double x = std::cos(angle) * radius + shiftX;
            const double y = std::sin(angle) * radius + shiftY;
            if (i == from) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        // Each piece is stroked on its own, so the pieces never connect.
        roundStroke(cr, colour, width);
    }
}

void curledArrow(cairo_t* cr, const Colour& colour, double width)
{
    // one sweep of the brush: up the right, over the top, and down the left to the head
    cairo_move_to(cr, 0.58, 0.85);
    cairo_curve_to(cr, 0.62, 0.45, 0.60, 0.20, 0.55, 0.0);
    cairo_curve_to(cr, 0.45, -0.70, -0.45, -0.70, -0.55, -0.02);
    cairo_curve_to(cr, -0.58, 0.15, -0.56, 0.25, -0.55, 0.32);
    brushStroke(cr, colour, width);
    // Pointing down at size 0.40, the head's notch sits at 0.50 - 0.42 × 0.40 ≈ 0.33, just past
    // the shaft's end at 0.32.
    paintedHead(cr, colour, -0.55, 0.50, M_PI / 2, 0.40);
}

void circularArrow(cairo_t* cr, const Colour& colour, double width)
{
    // one brushed ring, turning clockwise into its head
    const double start = -M_PI / 2 + 0.55;
    const double end = start + 2 * M_PI - 1.2;
    // Clears the current path, so the arc does not begin with a line from an earlier point.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 0.72, start, end);
    brushStroke(cr, colour, width);
    const double tipAngle = end + 0.26;
    // The head sits 0.26 rad past the arc's end, turned a quarter turn from its radius so that it
    // points along the clockwise tangent.
    paintedHead(cr, colour, std::cos(tipAngle) * 0.72, std::sin(tipAngle) * 0.72, tipAngle + M_PI / 2, 0.40);
}

void outwardArrow(cairo_t* cr, const Colour& colour, double width)
{
    // an open cup, and the arrow leaping out of it
    cairo_move_to(cr, -0.66, 0.20);
    cairo_curve_to(cr, -0.64, 0.60, -0.50, 0.84, 0, 0.84);
    cairo_curve_to(cr, 0.50, 0.84, 0.64, 0.60, 0.66, 0.20);
    brushStroke(cr, colour, width);
    cairo_move_to(cr, -0.02, 0.58);
    cairo_curve_to(cr, 0.02, 0.25, -0.03, 0.0, 0, -0.38);
    brushStroke(cr, colour, width);
    // -π/2 points the head up. Its tip reaches -0.56 - 0.7 × 0.44 ≈ -0.87.
    paintedHead(cr, colour, 0, -0.56, -M_PI / 2, 0.44);
}

void pauseBars(cairo_t* cr, const Colour& colour)
{
    // two upright brush strokes, each pressed at the top and lifted at the foot
    for (const double x : {-0.36, 0.36}) {
        cairo_move_to(cr, x - 0.02, -0.70);
        cairo_curve_to(cr, x + 0.02, -0.25, x - 0.02, 0.25, x + 0.01, 0.70);
        brushStroke(cr, colour, 0.28);
    }
}

void downArrow(cairo_t* cr, const Colour& colour, double width)
{
    cairo_move_to(cr, 0.03, -0.92);
    cairo_curve_to(cr, -0.04, -0.55, 0.04, -0.25, 0, 0.10);
    brushStroke(cr, colour, width);
    // The head's notch lands at y = 0.40 - 0.42 × 0.62 ≈ 0.14, close to the shaft's end at 0.10.
    paintedHead(cr, colour, 0, 0.40, M_PI / 2, 0.62);
}

void gearPath(cairo_t* cr, int teeth, double inner, double outer)
{
    const double step = 2 * M_PI / teeth;
    // A fresh sub-path makes the first line_to act as a move_to.
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        const double a = i * step;
        // Each tooth rises from the inner radius at its start to the outer one by 0.18 of the
        // step, stays out until 0.5, and is back in by 0.68. A straight segment along the inside
        // leads to the next tooth; with 8 teeth the top spans 8.1° to 22.5°.
        const double points[][2] = {
            {a, inner}, {a + step * 0.18, outer}, {a + step * 0.5, outer}, {a + step * 0.68, inner}};
        for (const auto& [angle, radius] : points) {
            cairo_line_to(cr, std::cos(angle) * radius, std::sin(angle) * radius);
        }
    }
    cairo_close_path(cr);
}

void flamePath(cairo_t* cr)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.02, -1.0);
    cairo_curve_to(cr, 0.18, -0.55, 0.62, -0.30, 0.58, 0.22);
    cairo_curve_to(cr, 0.55, 0.70, 0.22, 0.95, 0.0, 0.95);
    cairo_curve_to(cr, -0.22, 0.95, -0.55, 0.70, -0.58, 0.25);
    cairo_curve_to(cr, -0.60, -0.10, -0.30, -0.25, -0.20, -0.52);
    cairo_curve_to(cr, -0.10, -0.38, -0.05, -0.30, -0.06, -0.22);
    cairo_curve_to(cr, 0.10, -0.45, 0.05, -0.75, 0.02, -1.0);
    cairo_close_path(cr);
}

void rivet(cairo_t* cr, double x, double y, double radius, const Colour& metal)
{
    // The gradient's inner circle is offset towards the upper left, which puts the highlight of
    // the dome there.
    cairo_pattern_t* dome =
        cairo_pattern_create_radial(x - radius * 0.35, y - radius * 0.35, radius * 0.1, x, y, radius);
    metal.lighter(0.6).stop(dome, 0);
    metal.stop(dome, 0.6);
    metal.darker(0.5).stop(dome, 1);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_set_source(cr, dome);
    cairo_fill(cr);
    cairo_pattern_destroy(dome);
    // The fill consumed the circle, so it is added again for the darker rim.
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    metal.darker(0.7).withAlpha(0.8).use(cr);
    cairo_set_line_width(cr, radius * 0.25);
    cairo_stroke(cr);
}

void crack(cairo_t* cr, Rng& rng, double x, double y, double angle, double length, const Colour& colour, double width)
{
    const int steps = 6;
    double px = x;
    double py = y;
    cairo_move_to(cr, px, py);
    for (int i = 1; i <= steps; ++i) {
        // Every step turns from the fixed heading by up to ±0.5, not from the previous step, so
        // the crack wobbles but keeps its overall direction.
        const double a = angle + rng.range(-0.5, 0.5);
        px += std::cos(a) * length / steps;
        py += std::sin(a) * length / steps;
        cairo_line_to(cr, px, py);
        // At step 3 of 6, a branch 0.3 of the length leaves at ±0.9 rad. move_to then starts a new
        // sub-path at the branch point, so the main line carries on from there.
        if (i == steps / 2) {
            // a short branch, then back to the main line
            const double b = angle + (rng.unit() < 0.5 ? 0.9 : -0.9);
            cairo_line_to(cr, px + std::cos(b) * length * 0.3, py + std::sin(b) * length * 0.3);
            cairo_move_to(cr, px, py);
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    colour.use(cr);
    cairo_stroke(cr);
}

}  // namespace picgen::emblem
