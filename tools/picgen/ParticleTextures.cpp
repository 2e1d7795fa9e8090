/*
 * Writes the seven 64 by 64 particle textures, each white with its shape in alpha. Most are
 * computed per pixel through fillWhite from the distance to the centre, some with value noise
 * added. The flame-shaped ones draw an emblem path, blur it and add a soft spot.
 */
#include "tools/picgen/ParticleTextures.h"

#include "tools/picgen/Effects.h"
#include "tools/picgen/Emblems.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace picgen {
namespace {

constexpr int size = 64;
constexpr double centre = size / 2.0;
const Colour white = Colour::hex(0xffffff);

// Writes every pixel as white with the alpha that `alpha(x, y)` gives (0..1).
template <typename Alpha> void fillWhite(const Canvas& canvas, Alpha alpha)
{
    // Each pixel is written as one 32-bit word with alpha on top and every colour channel equal to
    // it, as white premultiplied by alpha needs.
    eachPixel(canvas, [&](unsigned char* pixel, double x, double y) {
        const double a = std::clamp(alpha(x, y), 0.0, 1.0);
        const auto v = static_cast<std::uint32_t>(std::lround(a * 255));
        const std::uint32_t argb = (v << 24) | (v << 16) | (v << 8) | v;
        std::memcpy(pixel, &argb, 4);
    });
}

double distance(double x, double y)
{
    // Normalised so the centre is 0 and the middle of each edge is 1; the corners reach about
    // 1.41.
    return std::hypot(x - centre, y - centre) / centre;
}

void fire(Output& output)
{
    Canvas canvas(size, size);
    fillWhite(canvas, [](double x, double y) {
        const double d = distance(x, y);
        // A Gaussian falloff, cut to zero beyond the unit circle so the corners stay clear. At d =
        // 0.5 the alpha is about 0.32.
        return std::exp(-d * d * 4.5) * (d < 1 ? 1 : 0);
    });
    output.write("particles/fire.png", canvas);
}

void smoke(Output& output)
{
    Canvas canvas(size, size);
    const ValueNoise noise(303);
    fillWhite(canvas, [&](double x, double y) {
        const double d = distance(x, y);
        const double puff = noise.fbm(x / 14, y / 14, 4);
        // The 1 − d² term fades the puff to zero at the edge. Noise varies it between 25 % and 100
        // %, and the whole is scaled to at most 85 %.
        return std::max(0.0, 1 - d * d) * (0.25 + 0.75 * puff) * 0.85;
    });
    output.write("particles/smoke.png", canvas);
}

void foam(Output& output)
{
    // A bubble: clear middle, bright rim, one glint.
    Canvas canvas(size, size);
    fillWhite(canvas, [](double x, double y) {
        const double d = distance(x, y);
        // A Gaussian ring peaking at d 0.78 and about 0.09 wide, over a faint 0.12 fill inside the
        // circle. fillWhite clamps the sum at 1.
        const double rim = std::exp(-std::pow((d - 0.78) / 0.09, 2));
        return (d < 1 ? 0.12 : 0) + rim;
    });
    // The glint sits up and left of centre. It is painted after fillWhite because fillWhite
    // overwrites every pixel.
    softSpot(canvas.cr(), centre - 12, centre - 12, 9, white.withAlpha(0.9));
    output.write("particles/BoilingFoam.png", canvas);
}

void crazy(Output& output)
{
    // The mad teleport's flame: a restless glow whose edge flickers in and out.
    Canvas canvas(size, size);
    const ValueNoise noise(404);
    fillWhite(canvas, [&](double x, double y) {
        const double d = distance(x, y);
        const double flicker = 0.45 + 0.55 * noise.fbm(x / 10, y / 10, 3);
        // Noise sets the strength between 0.45 and 1. The 1.3 boost can push the core past 1,
        // which fillWhite clamps to a flat bright centre.
        return std::exp(-d * d * 5) * flicker * (d < 1 ? 1 : 0) * 1.3;
    });
    output.write("particles/crazy.png", canvas);
}

void fireForest(Output& output)
{
    // A tongue of flame, soft-edged.
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // The unit flame path is scaled to 20 by 27 pixels and shifted 2 pixels down. The transform is
    // restored before filling; the path keeps its placed shape.
    cairo_translate(cr, centre, centre + 2);
    cairo_scale(cr, 20, 27);
    emblem::flamePath(cr);
    cairo_restore(cr);
    white.use(cr);
    cairo_fill(cr);
    // Blurring softens the edge, and the spot lower down brightens the flame's base.
    blur(canvas, 4);
    softSpot(cr, centre, centre + 8, 12, white.withAlpha(0.8));
    output.write("particles/fireForest.png", canvas);
}

void galaxy(Output& output)
{
    // The teleport's flame: a soft tongue of light in a glow; the emitter whirls these
    // around the mask, so the picture itself stays calm.
    Canvas canvas(size, size);
    // A dim round glow comes first, at most 0.55 alpha. The tongue is drawn and blurred on its own
    // canvas, so the blur leaves the glow untouched, and is then laid over it.
    fillWhite(canvas, [](double x, double y) {
        const double d = distance(x, y);
        return std::exp(-d * d * 7) * 0.55 * (d < 1 ? 1 : 0);
    });
    cairo_t* cr = canvas.cr();
    Canvas tongue(size, size);
    cairo_t* t = tongue.cr();
    cairo_translate(t, centre, centre + 4);
    cairo_scale(t, 13, 20);
    emblem::flamePath(t);
    white.withAlpha(0.85).use(t);
    cairo_fill(t);
    blur(tongue, 5);
    canvas.paintOver(tongue);
    softSpot(cr, centre, centre + 8, 9, white.withAlpha(0.7));
    output.write("particles/galaxy.png", canvas);
}

void starLines(Output& output)
{
    // A sparkle: a soft core and four thin rays, the diagonals shorter.
    Canvas canvas(size, size);
    fillWhite(canvas, [](double x, double y) {
        const double dx = std::abs(x - centre) / centre;
        const double dy = std::abs(y - centre) / centre;
        const double d = std::hypot(dx, dy);
        // Thin rays along the axes: a very narrow Gaussian across each ray, fading linearly to
        // nothing at the edge.
        const double straight = std::max(std::exp(-dy * dy * 900) * (1 - dx), std::exp(-dx * dx * 900) * (1 - dy));
        // u measures along the diagonal and v across it. The diagonal rays are 0.7 as strong and
        // end at u ≈ 0.56, so they are shorter than the straight ones.
        const double u = (dx + dy) / std::sqrt(2.0);
        const double v = std::abs(dx - dy) / std::sqrt(2.0);
        const double diagonal = std::exp(-v * v * 900) * std::max(0.0, 1 - u * 1.8) * 0.7;
        // Each pixel takes the strongest of the rays and a small core glow.
        return std::max({straight, diagonal, std::exp(-d * d * 40)});
    });
    output.write("particles/starLines.png", canvas);
}

}  // namespace

void writeParticleTextures(Output& output)
{
    // Each writer uses its own canvas and, where it needs noise, a fixed seed, so the order of
    // these calls changes no picture.
    fire(output);
    smoke(output);
    foam(output);
    crazy(output);
    fireForest(output);
    galaxy(output);
    starLines(output);
}

}  // namespace picgen
