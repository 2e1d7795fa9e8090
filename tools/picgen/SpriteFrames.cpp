/*
 * Generates the sprite frames for two atlases: a base one and one at 1.5 times the pixel size,
 * each with its own folder and mask-naming scheme. For each atlas it paints every mask kind
 * through paintMask, then the two block bars, the flame, and one colour-bar tile per palette
 * colour. Sizes are given at base scale and rounded per atlas. Seeds come from names or fixed
 * numbers, so both atlases carry the same designs at their own resolution.
 */
#include "tools/picgen/SpriteFrames.h"

#include "tools/picgen/Effects.h"
#include "tools/picgen/Emblems.h"
#include "tools/picgen/MaskKinds.h"
#include "tools/picgen/MaskShape.h"
#include "tools/picgen/Palette.h"

#include <cmath>
#include <string>

namespace picgen {
namespace {

// One definition of the atlas: its folder, its pixel scale and its mask frame names.
struct Definition
{
    std::string folder;
    double scale;
    // Builds a frame name from a mask icon; each atlas names its masks differently.
    std::string (*maskName)(std::string_view icon);
};

std::string sdMaskName(std::string_view icon)
{
    // For "iron" this gives "iron_mask_hd", even in the base atlas.
    return std::string(icon) + "_mask_hd";
}
std::string hdMaskName(std::string_view icon)
{
    // For "iron" this gives "HD_iron_mask".
    return "HD_" + std::string(icon) + "_mask";
}

int scaled(double size, double scale)
{
    // Rounds to the nearest pixel: at scale 1.5, 220 gives 330 and 30 gives 45.
    return static_cast<int>(std::lround(size * scale));
}

std::uint32_t seedOf(std::string_view name)
{
    // Hashes the name byte by byte, xor then multiply, so each name keeps one seed on every run
    // and in both atlases.
    std::uint32_t seed = 2166136261u;
    for (char c : name) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return seed;
}

void writeMasks(Output& output, const Definition& def)
{
    const int size = scaled(220, def.scale);
    for (std::string_view icon : maskIcons) {
        Canvas canvas(size, size);
        // The mask is centred 1 % of the size above the middle, with 0.44 of the size per unit.
        // The outline spans about 2.06 units, or about 91 % of the canvas. The seed comes from the
        // icon rather than the atlas, so both atlases get the same strokes.
        paintMask(canvas, size / 2.0, size / 2.0 - size * 0.01, size * 0.44, maskLook(icon), seedOf(icon));
        output.write(def.folder + "/" + def.maskName(icon) + ".png", canvas);
        if (icon == "auto") {
            // The replay chooser's breathing mask is the auto mask under a plain name.
            output.write(def.folder + "/auto.png", canvas);
        }
    }
}

// A tapered bar of warm light, the wall a blocked mask bumps into.
void paintBlock(const Canvas& canvas, bool vertical, std::uint32_t seed)
{
    // Works for both orientations: length is the long side and thick the short side.
    const double length = vertical ? canvas.height() : canvas.width();
    const double thick = vertical ? canvas.width() : canvas.height();
    auto place = [&](cairo_t* cr) {
        cairo_identity_matrix(cr);
        cairo_translate(cr, canvas.width() / 2.0, canvas.height() / 2.0);
        // A horizontal bar is the vertical one rotated a quarter turn, so the bar path only needs
        // one axis.
        if (!vertical) {
            cairo_rotate(cr, M_PI / 2);
        }
    };
    // The bar runs along y in its own frame: from -half to +half, fattest in the middle.
    const double half = length / 2 - thick * 0.2;
    const double width = thick * 0.22;
    auto bar = [&](cairo_t* cr) {
        cairo_move_to(cr, 0, -half);
        cairo_curve_to(cr, width, -half * 0.6, width, half * 0.6, 0, half);
        cairo_curve_to(cr, -width, half * 0.6, -width, -half * 0.6, 0, -half);
        cairo_close_path(cr);
    };
    {
        Canvas glow(canvas.width(), canvas.height());
        place(glow.cr());
        // The glow copy is stretched 2.2 times across the bar in its own frame before blurring, so
        // the light spreads sideways more than along the bar.
        cairo_scale(glow.cr(), 2.2, 1.0);
        bar(glow.cr());
        palette::gold.withAlpha(0.55).use(glow.cr());
        cairo_fill(glow.cr());
        blur(glow, thick * 0.22);
        canvas.paintOver(glow);
    }
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    place(cr);
    // Gradient across the bar: darker gold at the left edge, ivory just left of middle, gold at
    // the right, which makes the bar look rounded.
    cairo_pattern_t* core = cairo_pattern_create_linear(-width, 0, width, 0);
    palette::gold.darker(0.2).stop(core, 0);
    palette::ivory.stop(core, 0.45);
    palette::gold.stop(core, 1);
    bar(cr);
    cairo_set_source(cr, core);
    // fill_preserve keeps the path for the ink outline stroked next.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(core);
    palette::ink.withAlpha(0.6).use(cr);
    cairo_set_line_width(cr, thick * 0.04);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Grain covers the whole canvas, glow included.
    grain(canvas, seed, thick * 0.3, 0.05, 0.04);
}

// A small flame of gold and orange with a white heart.
void paintFlame(const Canvas& canvas)
{
    const double w = canvas.width();
    const double h = canvas.height();
    auto place = [&](cairo_t* cr) {
        cairo_identity_matrix(cr);
        // The flame path is scaled to 40 % of the width and 44 % of the height, around a point
        // just below the middle.
        cairo_translate(cr, w / 2, h * 0.53);
        cairo_scale(cr, w * 0.40, h * 0.44);
    };
    {
        Canvas glow(canvas.width(), canvas.height());
        place(glow.cr());
        emblem::flamePath(glow.cr());
        palette::orange.withAlpha(0.7).use(glow.cr());
        cairo_fill(glow.cr());
        blur(glow, w * 0.12);
        canvas.paintOver(glow);
    }
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    place(cr);
    // Radial gradient from a small circle low in the flame to a larger one above it: a white heart
    // at the base, then gold and orange, then deep red at the outer edge.
    cairo_pattern_t* fire = cairo_pattern_create_radial(0, 0.45, 0.05, 0, 0.2, 1.1);
    Colour::hex(0xfffbe8).stop(fire, 0);
    palette::gold.stop(fire, 0.35);
    palette::orange.stop(fire, 0.8);
    Colour::hex(0xc02a10).stop(fire, 1);
    emblem::flamePath(cr);
    cairo_set_source(cr, fire);
    cairo_fill(cr);
    cairo_pattern_destroy(fire);
    cairo_restore(cr);
}

// A colour-bar tile: a round wash of the colour with a small mask in it, ringed in gold.
void paintDoneTile(const Canvas& canvas, const Colour& hue, std::uint32_t seed)
{
    const double size = canvas.width();
    cairo_t* cr = canvas.cr();
    Rng rng(seed);
    cairo_save(cr);
    cairo_translate(cr, size / 2, size / 2);
    cairo_scale(cr, size / 2, size / 2);
    // A large dark spot, slightly down and right, casts the tile's shadow before anything else is
    // drawn.
    softSpot(cr, 0.04, 0.08, 1.0, Colour::hex(0x000000, 0.6));
    cairo_save(cr);
    // Everything up to the small mask is clipped to the disc of radius 0.86.
    cairo_arc(cr, 0, 0, 0.86, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_pattern_t* body = cairo_pattern_create_radial(-0.3, -0.35, 0.1, 0, 0, 0.9);
    hue.lighter(0.35).stop(body, 0);
    hue.stop(body, 0.6);
    hue.darker(0.35).stop(body, 1);
    cairo_set_source(cr, body);
    cairo_paint(cr);
    cairo_pattern_destroy(body);
    wash(cr, rng, hue, -0.9, -0.9, 1.8, 1.8, 14, 0.3);
    cairo_save(cr);
    // The small mask is 0.52 of the tile's unit, nudged down. Its eyes are filled with a dark
    // shade of the hue rather than cut out.
    cairo_translate(cr, 0, 0.02);
    cairo_scale(cr, 0.52, 0.52);
    mask::silhouette(cr);
    hue.lighter(0.75).withAlpha(0.85).use(cr);
    cairo_fill(cr);
    mask::almondEyes(cr);
    hue.darker(0.55).use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
    // After both restores the clip is gone, so the gold ring at 0.86 straddles the disc edge and
    // the ink ring at 0.90 sits just outside it.
    cairo_arc(cr, 0, 0, 0.86, 0, 2 * M_PI);
    palette::gold.use(cr);
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, 0.90, 0, 2 * M_PI);
    palette::ink.withAlpha(0.8).use(cr);
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The grain seed is the tile seed plus one.
    grain(canvas, seed + 1, size * 0.15, 0.05, 0.05);
}

void writeOthers(Output& output, const Definition& def)
{
    {
        Canvas canvas(scaled(30, def.scale), scaled(200, def.scale));
        // Fixed seeds make the blocks identical in both atlases apart from their size.
        paintBlock(canvas, true, 41);
        output.write(def.folder + "/vblock.png", canvas);
    }
    {
        Canvas canvas(scaled(200, def.scale), scaled(30, def.scale));
        paintBlock(canvas, false, 42);
        output.write(def.folder + "/hblock.png", canvas);
    }
    {
        Canvas canvas(scaled(36, def.scale), scaled(52, def.scale));
        paintFlame(canvas);
        output.write(def.folder + "/flame.png", canvas);
    }
    // Every tile shares one size: the colour bar spaces them by their own width.
    for (const palette::CellColour& colour : palette::cellColours) {
        Canvas canvas(scaled(52, def.scale), scaled(52, def.scale));
        paintDoneTile(canvas, colour.hue, seedOf(colour.code));
        output.write(def.folder + "/done_" + std::string(colour.code) + ".png", canvas);
    }
}

}  // namespace

void writeSpriteFrames(Output& output)
{
    // Both atlases are written in full, one after the other, into separate folders.
    const Definition definitions[] = {{"frames/sd", 1.0, sdMaskName}, {"frames/hd", 1.5, hdMaskName}};
    for (const Definition& def : definitions) {
        writeMasks(output, def);
        writeOthers(output, def);
    }
}

}  // namespace picgen
