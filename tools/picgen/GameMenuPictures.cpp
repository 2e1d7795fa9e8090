/*
 * Draws the game menu's pictures, once in SD units and once at 1.25 times that size for HD. Each
 * writer makes a canvas sized by the Definition, scales the context by def.scale and draws in SD
 * coordinates, so both sizes come from the same code. Output writes each result as
 * ui/gamemenu_<name><suffix>.png. The framing window, selection glow, candlelight, bobbing arrow
 * and one vignette per mode all share archPath's arch shape, and each picture that uses random
 * numbers gets its own fixed seed.
 */
#include "tools/picgen/GameMenuPictures.h"

#include "tools/picgen/Effects.h"
#include "tools/picgen/Emblems.h"
#include "tools/picgen/MaskKinds.h"
#include "tools/picgen/Maze.h"
#include "tools/picgen/Palette.h"

#include <cmath>
#include <string>

namespace picgen {
namespace {

// SD entries are 220 x 280: five fit in a 1280-wide row with their labels below.
// HD entries are 1.25 times larger (five fit in 1600).
constexpr double entryWidth = 220;
// Together with margin and archHeight, these set the arch: its sides at x 11..209, springing at y
// 81, with its top and foot 11 in from the edges.
constexpr double entryHeight = 280;
constexpr double margin = 11;
constexpr double archHeight = 70;

struct Definition
{
    // The suffix is appended to every file name: empty for SD, "_hd" for HD.
    std::string suffix;
    double scale;
};

Canvas entryCanvas(const Definition& def)
{
    // At scale 1.25 the canvas is lround(275) x lround(350), that is 275 x 350.
    return Canvas(static_cast<int>(std::lround(entryWidth * def.scale)),
                  static_cast<int>(std::lround(entryHeight * def.scale)));
}

// The arch-topped window every entry is framed by, in SD units; `inset` shrinks it.
void archPath(cairo_t* cr, double inset)
{
    // The arch is an ellipse of vertical radius archHeight - inset centred on the spring line, so
    // its top lands at 81 - (70 - inset) = margin + inset. Inset 7 gives sides at 18 and 202, a
    // top at 18 and a foot at 262.
    const double left = margin + inset;
    const double right = entryWidth - margin - inset;
    const double bottom = entryHeight - margin - inset;
    const double springLine = margin + archHeight;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left, bottom);
    cairo_line_to(cr, left, springLine);
    cairo_save(cr);
    cairo_translate(cr, entryWidth / 2, springLine);
    cairo_scale(cr, (right - left) / 2, archHeight - inset);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    // The scale lives only inside save and restore, but the arc's points are already placed, so
    // the path keeps the elliptic top.
    cairo_restore(cr);
    cairo_line_to(cr, right, bottom);
    cairo_close_path(cr);
}

void writeScaled(Output& output, const std::string& name, const Definition& def, const Canvas& canvas)
{
    output.write("ui/gamemenu_" + name + def.suffix + ".png", canvas);
}

void writeFront(Output& output, const Definition& def)
{
    Canvas canvas = entryCanvas(def);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, def.scale, def.scale);
    archPath(cr, 0);
    palette::ink.use(cr);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    archPath(cr, 0);
    palette::gold.use(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    archPath(cr, 7);
    palette::gold.withAlpha(0.45).use(cr);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // the keystone at the top of the arch and a sill at the foot
    cairo_save(cr);
    // A sun of radius 9 centred at y = 12, sitting on the arch's top.
    cairo_translate(cr, entryWidth / 2, margin + 1);
    cairo_scale(cr, 9, 9);
    emblem::sun(cr, palette::gold, 10);
    cairo_restore(cr);
    // The sill spans x 8..212 and y 265..272, and goldFill's gradient is given exactly that band.
    cairo_rectangle(cr, margin - 3, entryHeight - margin - 4, entryWidth - 2 * margin + 6, 7);
    goldFill(cr, entryHeight - margin - 4, entryHeight - margin + 3, 1.2);
    writeScaled(output, "front", def, canvas);
}

void writeSelected(Output& output, const Definition& def)
{
    // A warm glow around the window; it lies under everything else.
    Canvas canvas = entryCanvas(def);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, def.scale, def.scale);
    archPath(cr, -2);
    palette::gold.withAlpha(0.9).use(cr);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Blurred before the fill is drawn, so only the wide stroke turns into a glow. The radius is
    // in device pixels, hence 6 × scale.
    blur(canvas, 6 * def.scale);
    archPath(cr, 0);
    palette::gold.withAlpha(0.25).use(cr);
    cairo_fill(cr);
    writeScaled(output, "selected", def, canvas);
}

void writeGray(Output& output, const Definition& def)
{
    // Shown with the selection: candlelight rising from the foot of the window, warm at
    // the sill and fading before the top, with a few sparks drifting up.
    Canvas canvas = entryCanvas(def);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, def.scale, def.scale);
    cairo_save(cr);
    archPath(cr, 3);
    cairo_clip(cr);
    const double footY = entryHeight - margin;
    // The gradient runs from a small circle 30 below the foot to a circle of radius 190 at the
    // foot. The light is strongest at the sill and gone well before the top.
    cairo_pattern_t* light = cairo_pattern_create_radial(entryWidth / 2, footY + 30, 10, entryWidth / 2, footY, 190);
    Colour::hex(0xffd27a, 0.55).stop(light, 0);
    palette::gold.withAlpha(0.30).stop(light, 0.35);
    palette::orange.withAlpha(0.08).stop(light, 0.7);
    palette::orange.withAlpha(0).stop(light, 1);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    Rng rng(707);
    for (int i = 0; i < 14; ++i) {
        // Sparks land between x 31 and 189 and between y 126 and 261, in the lower half of the
        // window.
        const double x = rng.range(margin + 20, entryWidth - margin - 20);
        const double y = rng.range(entryHeight * 0.45, footY - 8);
        softSpot(cr, x, y, rng.range(2.5, 5), Colour::hex(0xfff0c0, rng.range(0.35, 0.7)));
    }
    cairo_restore(cr);
    writeScaled(output, "gray", def, canvas);
}

void writeArrow(Output& output, const Definition& def)
{
    // A gold brush arrow with a soft glow, bobbing above the selection.
    const int w = static_cast<int>(std::lround(50 * def.scale));
    const int h = static_cast<int>(std::lround(44 * def.scale));
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, def.scale, def.scale);
    cairo_translate(cr, 25, 21);
    // After this, one emblem unit is 21 SD pixels, centred at (25, 21); the glow's 1.15 units
    // reach about 24 pixels.
    cairo_scale(cr, 21, 21);
    softSpot(cr, 0, 0, 1.15, palette::gold.withAlpha(0.35));
    emblem::downArrow(cr, palette::gold, 0.26);
    writeScaled(output, "arrow", def, canvas);
}

// The window's inside: a night wash with a scene drawn by `scene` in SD units.
template <typename Scene>
void writeVignette(Output& output, const Definition& def, const std::string& name, std::uint32_t seed,
                   const Colour& sky, Scene scene)
{
    Canvas canvas = entryCanvas(def);
    cairo_t* cr = canvas.cr();
    Rng rng(seed);
    cairo_scale(cr, def.scale, def.scale);
    cairo_save(cr);
    archPath(cr, 2);
    cairo_clip(cr);
    cairo_pattern_t* back = cairo_pattern_create_linear(0, 0, 0, entryHeight);
    sky.lighter(0.08).stop(back, 0);
    sky.darker(0.35).stop(back, 1);
    cairo_set_source(cr, back);
    cairo_paint(cr);
    cairo_pattern_destroy(back);
    // 30 mottling spots over the whole entry box; the clip keeps them inside the arch.
    wash(cr, rng, sky, 0, 0, entryWidth, entryHeight, 30, 0.35);
    // The scene runs inside the clip and the SD scale, so it draws in the same units and cannot
    // leave the window.
    scene(canvas, cr, rng);
    cairo_restore(cr);
    // Grain runs after restore over the whole canvas, but it skips fully transparent pixels, so
    // only the window changes. A scale of 14 × def.scale keeps the noise cells the same size in SD
    // terms.
    grain(canvas, seed + 1, 14 * def.scale, 0.08, 0.06);
    writeScaled(output, name, def, canvas);
}

// Paints a mask with the current user scale (SD units) applied to its place and size.
void maskAt(const Canvas& canvas, cairo_t* cr, double x, double y, double radius, std::string_view icon,
            std::uint32_t seed)
{
    double dx = x;
    double dy = y;
    // paintMask receives device coordinates, so the SD centre and radius are converted through the
    // current matrix.
    cairo_user_to_device(cr, &dx, &dy);
    double r = radius;
    double unused = 0;
    // Only the x part of the converted distance is used; that matches here because the context is
    // scaled equally on both axes.
    cairo_user_to_device_distance(cr, &r, &unused);
    paintMask(canvas, dx, dy, r, maskLook(icon), seed);
}

void writeVignettes(Output& output, const Definition& def)
{
    // These give the centre of the entry, (110, 154), which the vignette scenes draw around.
    const double cx = entryWidth / 2;
    const double cy = entryHeight * 0.55;
    const Colour night = Colour::hex(0x1c2448);

    writeVignette(output, def, "labyrinth", 601, night, [&](const Canvas& canvas, cairo_t* cr, Rng& rng) {
        drawMaze(cr, rng, 20, 40, 30, 6, 8, 17, palette::ivory.withAlpha(0.55), 1.6);
        softSpot(cr, cx, cy, 60, palette::gold.withAlpha(0.35));
        maskAt(canvas, cr, cx, cy, 34, "start", 602);
    });

    writeVignette(output, def, "rainbow", 611, night, [&](const Canvas& canvas, cairo_t* cr, Rng& rng) {
        drawMaze(cr, rng, 20, 40, 30, 6, 8, 23, palette::ivory.withAlpha(0.22), 1.4);
        // Watercolour bands: each laid in a few loose brush passes, so the edges bleed.
        const int order[] = {0, 4, 3, 2, 7, 1, 5};
        softSpot(cr, cx, cy + 40, 110, Colour::hex(0xfff0d0, 0.10));
        for (int i = 0; i < 7; ++i) {
            const Colour hue = palette::cellColours[static_cast<std::size_t>(order[i])].hue;
            for (int pass = 0; pass < 3; ++pass) {
                const double wobble = rng.range(-1.6, 1.6);
                cairo_new_path(cr);
                // Band i has radius 95 - 8i, from 95 down to 47, wobbled by ±1.6 per pass. Each
                // arc covers the upper half from π to 2π, with up to 0.08 rad trimmed at either
                // end.
                cairo_arc(cr, cx + rng.range(-1, 1), cy + 40, 95 - i * 8 + wobble, M_PI + rng.range(0, 0.08),
                          2 * M_PI - rng.range(0, 0.08));
                // The first pass is a firm 8-wide stroke at alpha 0.55. The two later passes are
                // fainter, with random widths from 5 to 10, which blurs the band edges.
                hue.withAlpha(pass == 0 ? 0.55 : 0.28).use(cr);
                cairo_set_line_width(cr, pass == 0 ? 8 : rng.range(5, 10));
                cairo_stroke(cr);
            }
        }
        // a lighter sheen along the top of the bow
        cairo_new_path(cr);
        cairo_arc(cr, cx - 2, cy + 38, 97, M_PI * 1.15, M_PI * 1.6);
        brushStroke(cr, Colour::hex(0xffffff, 0.18), 3);
        maskAt(canvas, cr, cx, cy + 44, 32, "rainbow", 612);
    });

    writeVignette(output, def, "shadow", 621, Colour::hex(0x10121c), [&](const Canvas& canvas, cairo_t* cr, Rng& rng) {
        drawMaze(cr, rng, 20, 40, 30, 6, 8, 31, Colour::hex(0x8a8aa0, 0.35), 1.4);
        for (int i = 0; i < 10; ++i) {
            softSpot(cr, rng.range(20, 200), rng.range(120, 270), rng.range(25, 50), Colour::hex(0x9a9ab0, 0.10));
        }
        // A dark spot of alpha 0.6 under the mask makes the pool it stands in.
        softSpot(cr, cx, cy, 70, Colour::hex(0x000000, 0.6));
        maskAt(canvas, cr, cx, cy, 40, "shadow", 622);
    });

    writeVignette(output, def, "replay", 631, night, [&](const Canvas& canvas, cairo_t* cr, Rng&) {
        softSpot(cr, cx, cy, 80, palette::gold.withAlpha(0.18));
        maskAt(canvas, cr, cx, cy + 2, 34, "auto", 632);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 92, 92);
        emblem::circularArrow(cr, palette::ivory.withAlpha(0.9), 0.12);
        cairo_restore(cr);
    });

    writeVignette(output, def, "gallery", 641, night, [&](const Canvas& canvas, cairo_t* cr, Rng&) {
        // three masks hung on the wall, each over a small gold plate
        struct Hung
        {
            double x, y, r;
            std::string_view icon;
        };
        // The middle mask hangs higher and larger, and the side ones sit at x 58 and 162.
        const Hung masks[] = {{58, cy + 30, 28, "teleport"}, {cx, cy - 28, 34, "happy"}, {162, cy + 30, 28, "mean"}};
        for (const Hung& hung : masks) {
            softSpot(cr, hung.x, hung.y, hung.r * 1.8, palette::gold.withAlpha(0.18));
            // The plate is 24 wide, centred under each mask, just below its radius.
            cairo_rectangle(cr, hung.x - 12, hung.y + hung.r * 0.95, 24, 5);
            palette::gold.withAlpha(0.8).use(cr);
            cairo_fill(cr);
            maskAt(canvas, cr, hung.x, hung.y, hung.r, hung.icon, 642);
        }
    });

    writeVignette(output, def, "back", 651, night, [&](const Canvas&, cairo_t* cr, Rng&) {
        softSpot(cr, cx, cy, 80, palette::gold.withAlpha(0.15));
        cairo_save(cr);
        cairo_translate(cr, cx + 6, cy);
        cairo_scale(cr, 58, 58);
        // A quarter turn, clockwise on screen, turns the curled arrow so that it points back.
        cairo_rotate(cr, M_PI / 2);
        emblem::curledArrow(cr, palette::ivory, 0.2);
        cairo_restore(cr);
    });
}

}  // namespace

void writeGameMenuPictures(Output& output)
{
    // SD and then HD. Every picture is written once per definition.
    for (const Definition& def : {Definition{"", 1.0}, Definition{"_hd", 1.25}}) {
        writeFront(output, def);
        writeSelected(output, def);
        writeGray(output, def);
        writeArrow(output, def);
        writeVignettes(output, def);
    }
}

}  // namespace picgen
