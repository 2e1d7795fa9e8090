/*
 * A straight (not premultiplied) RGBA colour with components in 0..1. It is built from 0xRRGGBB
 * values, blended towards other colours, and handed to cairo as a source or a gradient stop.
 */
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>

namespace picgen {

struct Colour
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    static constexpr Colour hex(std::uint32_t rgb, double alpha = 1)
    {
        // Each byte is divided by 255. For example, 0xf2c14e gives r = 242/255 ≈ 0.95, g = 193/255
        // ≈ 0.76 and b = 78/255 ≈ 0.31.
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }

    constexpr Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }

    // Blend towards `other` by t (0 keeps this colour).
    constexpr Colour mix(const Colour& other, double t) const
    {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }

    // Mixing with white or black that carries this colour's own alpha moves only r, g and b, so
    // alpha is kept.
    constexpr Colour lighter(double t) const { return mix({1, 1, 1, a}, t); }
    constexpr Colour darker(double t) const { return mix({0, 0, 0, a}, t); }

    void use(cairo_t* cr) const { cairo_set_source_rgba(cr, r, g, b, a); }
    void stop(cairo_pattern_t* pattern, double offset) const
    {
        cairo_pattern_add_color_stop_rgba(pattern, offset, r, g, b, a);
    }
};

}  // namespace picgen
