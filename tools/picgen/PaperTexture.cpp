#include "tools/picgen/PaperTexture.h"

#include "tools/picgen/Effects.h"
#include "tools/picgen/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace picgen {

void writePaperTexture(Output& output) {
    // Laid over the whole screen at 45 %, so it stays mostly clear: warm fibres, a faint
    // cloudy tint and darker corners.
    const int width = 1024;
    const int height = 640;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    const ValueNoise clouds(77);
    Canvas tint(width, height);
    {
        cairo_surface_t* surface = tint.surface();
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const double n = clouds.fbm(x / 180.0, y / 180.0, 5);
                const double dx = (x - width / 2.0) / (width / 2.0);
                const double dy = (y - height / 2.0) / (height / 2.0);
                const double edge = std::clamp((dx * dx + dy * dy - 0.35) * 0.55, 0.0, 0.6);
                const double alpha = std::clamp(0.10 + (n - 0.5) * 0.5 + edge, 0.0, 0.85);
                const auto a = static_cast<std::uint32_t>(std::lround(alpha * 255));
                // premultiplied night blue
                const std::uint32_t pixel = (a << 24) | (static_cast<std::uint32_t>(0x0d * alpha) << 16) |
                                            (static_cast<std::uint32_t>(0x0f * alpha) << 8) |
                                            static_cast<std::uint32_t>(0x1a * alpha);
                std::memcpy(data + y * stride + x * 4, &pixel, 4);
            }
        }
        cairo_surface_mark_dirty(surface);
    }
    canvas.paintOver(tint);

    Rng rng(1234);
    for (int i = 0; i < 2600; ++i) {
        const double x = rng.range(0, width);
        const double y = rng.range(0, height);
        const double angle = rng.range(0, M_PI);
        const double length = rng.range(4, 26);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + std::cos(angle) * length * 0.3 + rng.range(-3, 3),
                       y + std::sin(angle) * length * 0.3 + rng.range(-3, 3), x + std::cos(angle) * length * 0.7,
                       y + std::sin(angle) * length * 0.7, x + std::cos(angle) * length,
                       y + std::sin(angle) * length);
        palette::paperFibre.withAlpha(rng.range(0.03, 0.11)).use(cr);
        cairo_set_line_width(cr, rng.range(0.5, 1.3));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 60; ++i) {
        softSpot(cr, rng.range(0, width), rng.range(0, height), rng.range(40, 160),
                 palette::paperFibre.withAlpha(rng.range(0.015, 0.04)));
    }
    output.write("frames/texture/papertexture.png", canvas);
}

} // namespace picgen
