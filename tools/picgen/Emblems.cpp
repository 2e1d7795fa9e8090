#include "tools/picgen/Emblems.h"

#include <cmath>

namespace picgen::emblem {
namespace {

void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    const double back = angle + M_PI;
    cairo_move_to(cr, x + std::cos(angle) * size * 0.6, y + std::sin(angle) * size * 0.6);
    cairo_line_to(cr, x + std::cos(back + 0.6) * size, y + std::sin(back + 0.6) * size);
    cairo_line_to(cr, x + std::cos(back) * size * 0.45, y + std::sin(back) * size * 0.45);
    cairo_line_to(cr, x + std::cos(back - 0.6) * size, y + std::sin(back - 0.6) * size);
    cairo_close_path(cr);
}

void roundStroke(cairo_t* cr, const Colour& colour, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    colour.use(cr);
    cairo_stroke(cr);
}

} // namespace

void sun(cairo_t* cr, const Colour& colour, int rays) {
    colour.use(cr);
    for (int i = 0; i < rays; ++i) {
        const double angle = 2 * M_PI * i / rays;
        const double half = M_PI / rays * 0.45;
        const double reach = i % 2 == 0 ? 1.0 : 0.82;
        cairo_move_to(cr, std::cos(angle - half) * 0.58, std::sin(angle - half) * 0.58);
        cairo_line_to(cr, std::cos(angle) * reach, std::sin(angle) * reach);
        cairo_line_to(cr, std::cos(angle + half) * 0.58, std::sin(angle + half) * 0.58);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 0.46, 0, 2 * M_PI);
    cairo_fill(cr);
}

void spiral(cairo_t* cr, const Colour& colour, double width, bool broken) {
    const double turns = 2.4;
    const int steps = 220;
    const int pieces = broken ? 4 : 1;
    for (int piece = 0; piece < pieces; ++piece) {
        const int from = steps * piece / pieces + (broken && piece > 0 ? 9 : 0);
        const int to = steps * (piece + 1) / pieces;
        // Broken pieces are knocked off the curve, each its own way.
        const double shiftX = broken ? (piece % 2 == 0 ? 0.07 : -0.06) : 0;
        const double shiftY = broken ? (piece % 3 == 0 ? -0.05 : 0.06) : 0;
        for (int i = from; i <= to; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double angle = t * turns * 2 * M_PI;
            const double radius = 0.08 + 0.9 * t;
            const double x = std::cos(angle) * radius + shiftX;
            const double y = std::sin(angle) * radius + shiftY;
            if (i == from) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        roundStroke(cr, colour, width);
    }
}

void curledArrow(cairo_t* cr, const Colour& colour, double width) {
    cairo_move_to(cr, 0.55, 0.85);
    cairo_line_to(cr, 0.55, 0.0);
    cairo_arc_negative(cr, 0.0, 0.0, 0.55, 0, M_PI);
    cairo_line_to(cr, -0.55, 0.35);
    roundStroke(cr, colour, width);
    arrowHead(cr, -0.55, 0.55, M_PI / 2, 0.42);
    colour.use(cr);
    cairo_fill(cr);
}

void circularArrow(cairo_t* cr, const Colour& colour, double width) {
    const double start = -M_PI / 2 + 0.55;
    const double end = start + 2 * M_PI - 1.2;
    cairo_arc(cr, 0, 0, 0.72, start, end);
    roundStroke(cr, colour, width);
    const double tipAngle = end + 0.28;
    arrowHead(cr, std::cos(tipAngle) * 0.72, std::sin(tipAngle) * 0.72, tipAngle + M_PI / 2, 0.42);
    colour.use(cr);
    cairo_fill(cr);
}

void outwardArrow(cairo_t* cr, const Colour& colour, double width) {
    cairo_move_to(cr, -0.6, 0.15);
    cairo_line_to(cr, -0.6, 0.8);
    cairo_line_to(cr, 0.6, 0.8);
    cairo_line_to(cr, 0.6, 0.15);
    roundStroke(cr, colour, width);
    cairo_move_to(cr, 0, 0.55);
    cairo_line_to(cr, 0, -0.45);
    roundStroke(cr, colour, width);
    arrowHead(cr, 0, -0.62, -M_PI / 2, 0.48);
    colour.use(cr);
    cairo_fill(cr);
}

void pauseBars(cairo_t* cr, const Colour& colour) {
    for (double x : {-0.42, 0.16}) {
        const double w = 0.26;
        const double r = 0.08;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, -0.8 + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + w - r, 0.8 - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, 0.8 - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, -0.8 + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    colour.use(cr);
    cairo_fill(cr);
}

void gearPath(cairo_t* cr, int teeth, double inner, double outer) {
    const double step = 2 * M_PI / teeth;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        const double a = i * step;
        const double points[][2] = {
            {a, inner}, {a + step * 0.18, outer}, {a + step * 0.5, outer}, {a + step * 0.68, inner}};
        for (const auto& [angle, radius] : points) {
            cairo_line_to(cr, std::cos(angle) * radius, std::sin(angle) * radius);
        }
    }
    cairo_close_path(cr);
}

void flamePath(cairo_t* cr) {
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

void rivet(cairo_t* cr, double x, double y, double radius, const Colour& metal) {
    cairo_pattern_t* dome = cairo_pattern_create_radial(x - radius * 0.35, y - radius * 0.35, radius * 0.1, x, y,
                                                        radius);
    metal.lighter(0.6).stop(dome, 0);
    metal.stop(dome, 0.6);
    metal.darker(0.5).stop(dome, 1);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_set_source(cr, dome);
    cairo_fill(cr);
    cairo_pattern_destroy(dome);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    metal.darker(0.7).withAlpha(0.8).use(cr);
    cairo_set_line_width(cr, radius * 0.25);
    cairo_stroke(cr);
}

void crack(cairo_t* cr, Rng& rng, double x, double y, double angle, double length, const Colour& colour,
           double width) {
    const int steps = 6;
    double px = x;
    double py = y;
    cairo_move_to(cr, px, py);
    for (int i = 1; i <= steps; ++i) {
        const double a = angle + rng.range(-0.5, 0.5);
        px += std::cos(a) * length / steps;
        py += std::sin(a) * length / steps;
        cairo_line_to(cr, px, py);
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

} // namespace picgen::emblem
