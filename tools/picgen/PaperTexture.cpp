#include "tools/picgen/PaperTexture.h"

#include "tools/picgen/Effects.h"
#include "tools/picgen/Palette.h"

#include <algorithm>
#include <cmath>

namespace picgen {
namespace {

// The screens lay the paper at 45 % over their content on the black stage. Evenly translucent,
// it takes only 45 % of its alpha from the content's light, fibres included; its colour is
// night / (0.45 * alpha), a little bluer and darker because the warm fibres bring the laid
// mean back up to night.
constexpr Colour paperBase = Colour::hex(0x3e4b8b);
constexpr double paperAlpha = 0.42;
// Made at the stage's size, so the screens lay it 1:1 and no frame has to stretch it; the
// paper is designed on a 1024 x 640 sheet and painted at this scale.
constexpr int stageWidth = 1280;
constexpr int stageHeight = 800;
constexpr double sheetScale = stageWidth / 1024.0;

}  // namespace

void writePaperTexture(Output& output)
{
    // A cloudy, lighter night blue, darker towards the corners, with a fine tooth, under
    // many tiny, thin and faint warm fibres: a fine grain, neither scratches nor lint.
    const double width = stageWidth / sheetScale;
    const double height = stageHeight / sheetScale;
    Canvas canvas(stageWidth, stageHeight);
    cairo_t* cr = canvas.cr();
    const ValueNoise clouds(77);
    Rng tooth(4321);
    eachPixel(canvas, [&](unsigned char* pixel, double pixelX, double pixelY) {
        const double x = pixelX / sheetScale;
        const double y = pixelY / sheetScale;
        const double n = clouds.fbm(x / 180.0, y / 180.0, 5) - 0.5;
        const double dx = (x - width / 2.0) / (width / 2.0);
        const double dy = (y - height / 2.0) / (height / 2.0);
        const double corner = std::clamp((dx * dx + dy * dy - 0.45) * 0.12, 0.0, 0.12);
        // The cloudy light and the corners balance out, so the mean stays on the base colour.
        const double light = 1.0 + n * 0.25 - corner + tooth.range(-0.04, 0.04);
        const double channels[] = {paperBase.b, paperBase.g, paperBase.r};
        for (int c = 0; c < 3; ++c) {
            pixel[c] = static_cast<unsigned char>(std::clamp(std::lround(channels[c] * light * 255), 0L, 255L));
        }
        pixel[3] = 255;
    });

    Rng rng(1234);
    cairo_scale(cr, sheetScale, sheetScale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 40000; ++i) {
        const double x = rng.range(0, width);
        const double y = rng.range(0, height);
        const double angle = rng.range(0, M_PI);
        const double length = rng.range(1.2, 3.6);
        const double bend = rng.range(-0.5, 0.5);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + std::cos(angle) * length * 0.3 - std::sin(angle) * bend,
                       y + std::sin(angle) * length * 0.3 + std::cos(angle) * bend,
                       x + std::cos(angle) * length * 0.7 - std::sin(angle) * bend,
                       y + std::sin(angle) * length * 0.7 + std::cos(angle) * bend, x + std::cos(angle) * length,
                       y + std::sin(angle) * length);
        palette::paperFibre.withAlpha(rng.range(0.4, 0.65)).use(cr);
        cairo_set_line_width(cr, rng.range(0.35, 0.6));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 60; ++i) {
        softSpot(cr, rng.range(0, width), rng.range(0, height), rng.range(40, 160),
                 palette::paperFibre.withAlpha(rng.range(0.005, 0.015)));
    }
    // Painted opaque, then made evenly translucent: fibres lighten the paper's colour without
    // thickening its veil (fadeAlpha keeps the premultiplied channels in step).
    fadeAlpha(canvas, [](double, double) { return paperAlpha; });
    output.write("frames/texture/papertexture.png", canvas);
}

}  // namespace picgen
