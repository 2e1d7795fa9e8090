#include "tools/picgen/PaperTexture.h"

#include "tools/picgen/Effects.h"
#include "tools/picgen/Palette.h"

#include <algorithm>
#include <cmath>

namespace picgen {
namespace {

// The paper's own colour. Laid at 45 % over the black stage, night / 0.45 (#1d213a) would
// read as the palette's night blue; this is a little darker and bluer, because the warm
// fibres bring the laid mean back up to night.
constexpr Colour paperBase = Colour::hex(0x171b37);

} // namespace

void writePaperTexture(Output& output) {
    // Opaque: a cloudy night-blue base, darker towards the corners, under warm fibres bright
    // enough to survive the 45 % the screens lay it at.
    const int width = 1024;
    const int height = 640;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    const ValueNoise clouds(77);
    eachPixel(canvas, [&](unsigned char* pixel, double x, double y) {
        const double n = clouds.fbm(x / 180.0, y / 180.0, 5) - 0.5;
        const double dx = (x - width / 2.0) / (width / 2.0);
        const double dy = (y - height / 2.0) / (height / 2.0);
        const double corner = std::clamp((dx * dx + dy * dy - 0.45) * 0.25, 0.0, 0.25);
        // The cloudy light and the corners balance out, so the mean stays on the base colour.
        const double light = 1.0 + n * 0.45 - corner;
        const double channels[] = {paperBase.b, paperBase.g, paperBase.r};
        for (int c = 0; c < 3; ++c) {
            pixel[c] = static_cast<unsigned char>(std::clamp(std::lround(channels[c] * light * 255), 0L, 255L));
        }
        pixel[3] = 255;
    });

    Rng rng(1234);
    for (int i = 0; i < 3000; ++i) {
        const double x = rng.range(0, width);
        const double y = rng.range(0, height);
        const double angle = rng.range(0, M_PI);
        const double length = rng.range(5, 28);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + std::cos(angle) * length * 0.3 + rng.range(-3, 3),
                       y + std::sin(angle) * length * 0.3 + rng.range(-3, 3), x + std::cos(angle) * length * 0.7,
                       y + std::sin(angle) * length * 0.7, x + std::cos(angle) * length,
                       y + std::sin(angle) * length);
        palette::paperFibre.withAlpha(rng.range(0.12, 0.34)).use(cr);
        cairo_set_line_width(cr, rng.range(0.6, 1.4));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 60; ++i) {
        softSpot(cr, rng.range(0, width), rng.range(0, height), rng.range(40, 160),
                 palette::paperFibre.withAlpha(rng.range(0.01, 0.03)));
    }
    output.write("frames/texture/papertexture.png", canvas);
}

} // namespace picgen
