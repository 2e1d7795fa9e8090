/*
 * Paints the title-screen and ending pictures with cairo and writes each one as a PNG through
 * Output. writeTitlePictures runs six private painters in turn, and each builds its own Canvas and
 * writes one ui/ file. writeEndMasks paints the same end-mask scene at two canvas sizes. Positions
 * come from shared constants for the menu corner and the subtitle line, so the ruler's calm corner
 * and the title word's centring follow from the same numbers. Each random source is seeded with a
 * fixed number, and text layout selects a font face and size on the context before measuring or
 * pathing, because extents depend on that state.
 */
#include "tools/picgen/TitlePictures.h"

#include "tools/picgen/Effects.h"
#include "tools/picgen/Emblems.h"
#include "tools/picgen/MaskKinds.h"
#include "tools/picgen/MaskShape.h"
#include "tools/picgen/Maze.h"
#include "tools/picgen/Palette.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace picgen {
namespace {

// The ruler: every title element is placed relative to it. The main menu sits at
// (140, 180) and the subtitle at (125, 147); that corner is kept calm.
constexpr int rulerWidth = 1000;
constexpr int rulerHeight = 600;
// Bounds of the calm corner: inMenu measures distance to this rectangle, and the ink pool uses
// menuBottom as its lower edge.
constexpr double menuLeft = 110;
constexpr double menuTop = 140;
constexpr double menuRight = 470;
constexpr double menuBottom = 490;
// The subtitle's line (ubuntip, 400 px wide, centred) and the title word centred over it.
constexpr double subtitleLeft = 125;
constexpr double subtitleTop = 147;
constexpr double subtitleWidth = 400;
constexpr double subtitleHeight = 30;
// 125 + 400 / 2 = 325; the title word and its flourish are centred on this x.
constexpr double subtitleCentre = subtitleLeft + subtitleWidth / 2;

// Hermite ease from 0 at edge0 to 1 at edge1, with x clamped so values outside give exactly 0 or
// 1; for example edge 0..60 at x = 30 gives t = 0.5, which returns 0.5. The two edges must differ,
// or the division fails.
double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// How far (x, y) lies inside the menu corner: 1 well inside, 0 outside.
double inMenu(double x, double y)
{
    // dx and dy are how far the point lies outside the rectangle on each axis, and both are 0
    // inside it. A point 30 px left of and 40 px above the corner is 50 px away, so smoothstep
    // gives about 0.926 and inMenu about 0.074.
    const double dx = std::max({menuLeft - x, x - menuRight, 0.0});
    const double dy = std::max({menuTop - y, y - menuBottom, 0.0});
    return 1 - smoothstep(0, 60, std::hypot(dx, dy));
}

void writeRuler(Output& output)
{
    Canvas canvas(rulerWidth, rulerHeight);
    const double w = rulerWidth;
    const double h = rulerHeight;
    cairo_t* cr = canvas.cr();
    // Everything drawn from this rng depends on the seed and on the order of the calls below.
    Rng rng(2024);

    // A deep wash of night on old paper, frayed at the borders.
    cairo_pattern_t* sky = cairo_pattern_create_radial(w * 0.72, h * 0.38, 20, w * 0.55, h * 0.5, w * 0.7);
    Colour::hex(0x2c3562).stop(sky, 0);
    Colour::hex(0x1a2044).stop(sky, 0.45);
    Colour::hex(0x0f1226).stop(sky, 1);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    wash(cr, rng, Colour::hex(0x242c58), 0, 0, w, h, 70, 0.35);

    // The moon behind the mask.
    softSpot(cr, w * 0.79, h * 0.36, 260, Colour::hex(0xe8dcc0, 0.22));
    softSpot(cr, w * 0.79, h * 0.36, 150, Colour::hex(0xf6ecd0, 0.22));

    // The maze goes on its own canvas so its alpha can be faded by position before it is
    // composited onto the sky.
    Canvas maze(rulerWidth, rulerHeight);
    // larger than the picture, so its outer wall never shows
    drawMaze(maze.cr(), rng, -20, -20, 40, 26, 16, 99, Colour::hex(0xe8dcc0, 0.55), 1.6);
    // The lambda gives 0.5 away from the corner and 0 deep inside it, so the maze recedes where
    // the menu sits.
    fadeAlpha(maze, [&](double x, double y) { return 0.5 * (1 - inMenu(x, y)); });
    canvas.paintOver(maze);

    grain(canvas, 2025, 40, 0.10, 0.08);

    // A pool of dark ink over the calm corner, under the subtitle and the menus, so the
    // orange subtitle reads clearly on the night sky.
    {
        Canvas pool(rulerWidth, rulerHeight);
        palette::night.darker(0.3).use(pool.cr());
        cairo_paint(pool.cr());
        fadeAlpha(pool, [](double x, double y) {
            // The pool covers x 115..535 (the subtitle plus 10 px each side) and y 139..490 (8 px
            // above the subtitle down to the menu's bottom). It is at 0.8 inside and fades to
            // nothing over 70 px.
            const double dx = std::max({subtitleLeft - 10 - x, x - (subtitleLeft + subtitleWidth + 10), 0.0});
            const double dy = std::max({subtitleTop - 8 - y, y - menuBottom, 0.0});
            return 0.8 * (1 - smoothstep(0, 70, std::hypot(dx, dy)));
        });
        canvas.paintOver(pool);
    }
    const ValueNoise fray(2026);
    // Applied last to the whole canvas, so the pool and the grain fray at the border too.
    fadeAlpha(canvas, [&](double x, double y) {
        // distance to a rounded rectangle, so the corners melt away too
        const double dx = std::max(0.0, std::abs(x - w / 2) - (w / 2 - 120));
        const double dy = std::max(0.0, std::abs(y - h / 2) - (h / 2 - 120));
        const double inside = 120 - std::hypot(dx, dy);
        // The fade width changes with the noise, so the edge is uneven instead of a straight
        // falloff.
        const double ragged = 25 + 80 * fray.fbm(x / 70, y / 70, 4);
        return smoothstep(0, ragged, inside);
    });
    output.write("ui/title_back.png", canvas);
}

// Two silk ribbons falling from the mask's wings.
void drawRibbons(cairo_t* cr, double cx, double cy, double radius, double bottom)
{
    // side mirrors every x offset, so one loop draws the left ribbon and then the right.
    for (double side : {-1.0, 1.0}) {
        const double x = cx + side * radius * 0.93;
        const double y = cy - radius * 0.35;
        const double width = radius * 0.10;
        // Outline: a curve down the outer edge to the bottom, a short cut across the ribbon's
        // width, then the same curve reversed back up, shifted by width.
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + side * radius * 0.25, y + (bottom - y) * 0.35, x - side * radius * 0.25,
                       y + (bottom - y) * 0.6, x + side * radius * 0.1, bottom);
        cairo_line_to(cr, x + side * radius * 0.1 + side * width, bottom - width * 0.6);
        cairo_curve_to(cr, x - side * radius * 0.25 + side * width, y + (bottom - y) * 0.6,
                       x + side * radius * 0.25 + side * width, y + (bottom - y) * 0.35, x + side * width, y);
        cairo_close_path(cr);
        // A horizontal gradient across the ribbon gives the silk a dark–light–dark fold.
        cairo_pattern_t* silk = cairo_pattern_create_linear(x - width * 2, 0, x + width * 2, 0);
        Colour::hex(0x6a1420).stop(silk, 0);
        Colour::hex(0xb83040).stop(silk, 0.5);
        Colour::hex(0x5a0c18).stop(silk, 1);
        cairo_set_source(cr, silk);
        cairo_fill(cr);
        cairo_pattern_destroy(silk);
    }
}

// The porcelain mask of the title: the start mask with a golden rim and gold filigree.
MaskLook titleLook()
{
    // Begins from the "start" look and replaces only its colours and emblem, so every other
    // setting is inherited.
    MaskLook look = maskLook("start");
    look.top = Colour::hex(0xfbf7ee);
    look.bottom = Colour::hex(0xd8d0c0);
    look.rim = Colour::hex(0x6a4a10);
    look.highlight = Colour::hex(0xffe9a0, 0.95);
    // Shapes use small unit coordinates around the mask centre, and side mirrors each stroke
    // across x = 0.
    look.emblem = [](cairo_t* cr, Rng&) {
        const Colour gold = palette::gold.darker(0.1);
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, side * 0.10, -0.34);
            cairo_curve_to(cr, side * 0.30, -0.46, side * 0.56, -0.44, side * 0.74, -0.30);
            cairo_curve_to(cr, side * 0.86, -0.22, side * 0.88, -0.08, side * 0.80, 0.0);
            inkStroke(cr, gold, 0.018);
            cairo_move_to(cr, side * 0.46, -0.58);
            cairo_curve_to(cr, side * 0.62, -0.60, side * 0.78, -0.52, side * 0.88, -0.42);
            inkStroke(cr, gold, 0.012);
            // Five dots step 0.13 outward and 0.035 down. They are collected as separate sub-paths
            // and filled together below.
            for (int i = 0; i < 5; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, side * (0.20 + i * 0.13), 0.05 + i * 0.035, 0.014, 0, 2 * M_PI);
            }
            gold.use(cr);
            cairo_fill(cr);
        }
        // save and restore keep the brow translation and the 0.16 scale from leaking into later
        // drawing.
        cairo_save(cr);
        cairo_translate(cr, 0, mask::browY);
        cairo_scale(cr, 0.16, 0.16);
        emblem::sun(cr, gold, 16);
        cairo_restore(cr);
    };
    return look;
}

// The ending's mask: the plain neutral mask of the labyrinth, transfigured. Its grey paper
// turns to gold from the brow down, veins of light run through it, and the rim is gilded.
MaskLook transfiguredLook()
{
    // Starts from the "neutral" look and overrides its colours, texture amounts, surface and
    // emblem.
    MaskLook look = maskLook("neutral");
    look.top = Colour::hex(0xffe08a);
    look.bottom = Colour::hex(0xc88a24);
    look.rim = Colour::hex(0x6a4008);
    look.highlight = Colour::hex(0xfff4c8, 1.0);
    look.mottle = 0.06;
    look.grain = 0.03;
    look.surface = [](cairo_t* cr, Rng& rng) {
        // burnished gold: a band of light across the brow, and bright leaf flakes
        cairo_pattern_t* sheen = cairo_pattern_create_linear(-1, -0.9, 0.8, 0.6);
        Colour::hex(0xfff6d0, 0).stop(sheen, 0.15);
        Colour::hex(0xfff6d0, 0.45).stop(sheen, 0.32);
        Colour::hex(0xfff6d0, 0).stop(sheen, 0.5);
        cairo_set_source(cr, sheen);
        cairo_paint(cr);
        cairo_pattern_destroy(sheen);
        // Forty flakes at random positions, sizes and alphas, all drawn from the shared rng.
        for (int i = 0; i < 40; ++i) {
            softSpot(cr, rng.range(-0.9, 0.9), rng.range(-0.1, 0.8), rng.range(0.04, 0.12),
                     Colour::hex(0xffd860).withAlpha(rng.range(0.25, 0.55)));
        }
    };
    look.emblem = [](cairo_t* cr, Rng& rng) {
        // veins of light branching from the brow, like mended porcelain
        const Colour light = Colour::hex(0xfff0b0, 0.9);
        // Four cracks fan out from the brow at these angles in radians.
        for (const double angle : {0.45, 1.15, 1.95, 2.7}) {
            emblem::crack(cr, rng, 0, mask::browY, angle, 0.75, light, 0.014);
        }
        // the sun the start mask wore, burnt deep into the gold, with a white-hot heart
        softSpot(cr, 0, mask::browY, 0.34, Colour::hex(0x6a3a00, 0.35));
        cairo_save(cr);
        cairo_translate(cr, 0, mask::browY);
        cairo_scale(cr, 0.21, 0.21);
        emblem::sun(cr, Colour::hex(0xb8700e), 16);
        // Scales compose: 0.21 × 0.55 ≈ 0.116, so the pale sun sits inside the darker one at about
        // half its size.
        cairo_scale(cr, 0.55, 0.55);
        emblem::sun(cr, Colour::hex(0xfff6d8), 16);
        cairo_restore(cr);
    };
    return look;
}

void writeTitleMask(Output& output)
{
    const int w = 420;
    const int h = 560;
    Canvas canvas(w, h);
    const double radius = 188;
    const double cx = w / 2.0;
    const double cy = 190;
    // The ribbons are drawn before the mask so the mask covers their tops; they fall to y = 540.
    drawRibbons(canvas.cr(), cx, cy, radius, h - 20);
    paintMask(canvas, cx, cy, radius, titleLook(), 88);
    output.write("ui/title_mask.png", canvas);
}

// Builds only a text path on the current path; the caller must fill it or hand it to something
// that does.
void showText(cairo_t* cr, const char* family, cairo_font_slant_t slant, double size, double x, double y,
              const std::string& text)
{
    cairo_select_font_face(cr, family, slant, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
}

// Returns the advance width, not the ink width, and leaves the chosen face and size set on cr.
double textWidth(cairo_t* cr, const char* family, cairo_font_slant_t slant, double size, const std::string& text)
{
    cairo_select_font_face(cr, family, slant, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

void writeTitle(Output& output)
{
    // Placed at the ruler's corner; everything stays above the subtitle line (y 147), and
    // the word is centred over it.
    Canvas canvas(560, 140);
    cairo_t* cr = canvas.cr();
    const char* family = "Linux Libertine Display O";
    const std::string word = "Ombrelune";
    const double size = 104;
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, word.c_str(), &ink);
    // Centres the ink box rather than the advance: subtracting x_bearing lines the visible glyphs
    // up on x = 325. With ink width 400 and bearing 5, x = 325 - 5 - 200 = 120.
    const double x = subtitleCentre - ink.x_bearing - ink.width / 2;
    // The shadow is built from the same text path, so it lies exactly under the word that follows.
    shadowOf(
        canvas, [&](cairo_t* c) { showText(c, family, CAIRO_FONT_SLANT_NORMAL, size, x, 102, word); },
        Colour::hex(0x000000, 0.8), 6, 3, 4);
    // The path is rebuilt on cr after shadowOf, and goldFill then consumes it.
    showText(cr, family, CAIRO_FONT_SLANT_NORMAL, size, x, 102, word);
    goldFill(cr, 28, 104, 1.6);
    // a brush flourish under the word
    const double half = 205;
    // The flourish spans subtitleCentre ± 205, from x 120 to 530, inside the 560-wide canvas.
    cairo_move_to(cr, subtitleCentre - half, 122);
    cairo_curve_to(cr, subtitleCentre - half + 120, 112, subtitleCentre - half + 270, 132, subtitleCentre + half, 116);
    inkStroke(cr, palette::gold.withAlpha(0.9), 2.2);
    output.write("ui/title.png", canvas);
}

void writeSignature(Output& output)
{
    Canvas canvas(260, 56);
    cairo_t* cr = canvas.cr();
    const char* family = "Linux Libertine O";
    const std::string text = "by Quarnvale";
    const double width = textWidth(cr, family, CAIRO_FONT_SLANT_ITALIC, 30, text);
    // Right-aligns the text to x = 250, leaving a 10 px margin; the underline below runs from x to
    // 250, so it matches the text's advance.
    const double x = 250 - width;
    shadowOf(
        canvas, [&](cairo_t* c) { showText(c, family, CAIRO_FONT_SLANT_ITALIC, 30, x, 38, text); },
        Colour::hex(0x000000, 0.9), 3, 1, 2);
    showText(cr, family, CAIRO_FONT_SLANT_ITALIC, 30, x, 38, text);
    palette::ivory.use(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x, 47);
    cairo_line_to(cr, 250, 47);
    inkStroke(cr, palette::gold.withAlpha(0.7), 1.0);
    output.write("ui/byquarnvale.png", canvas);
}

// Two passes: the first sums each letter's advance plus spacing, and the trailing gap is removed
// before centring. Three letters of 20 with spacing 8 give 84 - 8 = 76, so the text starts at
// centreX - 38. It works char by char and leaves the path for the caller to fill.
void spacedCaps(cairo_t* cr, const char* family, double size, double centreX, double baseline, const std::string& text,
                double spacing)
{
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    double total = 0;
    for (char c : text) {
        cairo_text_extents_t extents;
        const char letter[2] = {c, 0};
        cairo_text_extents(cr, letter, &extents);
        total += extents.x_advance + spacing;
    }
    double x = centreX - (total - spacing) / 2;
    for (char c : text) {
        const char letter[2] = {c, 0};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, letter, &extents);
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, letter);
        x += extents.x_advance + spacing;
    }
}

void writeMakerLogo(Output& output)
{
    // A crescent moon in a brush circle, over the maker's name.
    const int w = 480;
    const int h = 320;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const double cx = w / 2.0;
    const double cy = 125;
    softSpot(cr, cx, cy, 150, palette::night.withAlpha(0.8));
    Rng rng(500);
    // the brush circle: many thin arcs, heavier at the start
    for (int i = 0; i < 14; ++i) {
        const double r = 86 + rng.range(-2.5, 2.5);
        const double start = -2.2 + rng.range(-0.05, 0.05);
        const double end = start + 2 * M_PI * rng.range(0.86, 0.93);
        cairo_arc(cr, cx + rng.range(-1.5, 1.5), cy + rng.range(-1.5, 1.5), r, start, end);
        palette::ivory.withAlpha(0.22).use(cr);
        cairo_set_line_width(cr, rng.range(2, 6));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // the crescent: a gold disc with a second disc taken out of it
    {
        // The moon has its own canvas so the CLEAR cut below erases only gold, not the brush
        // circle under it.
        Canvas moon(w, h);
        cairo_t* m = moon.cr();
        cairo_arc(m, cx - 6, cy, 56, 0, 2 * M_PI);
        goldFill(m, cy - 56, cy + 56, 1.5);
        // CLEAR removes the offset disc from the gold, which leaves the crescent.
        cairo_set_operator(m, CAIRO_OPERATOR_CLEAR);
        cairo_arc(m, cx + 20, cy - 16, 50, 0, 2 * M_PI);
        cairo_fill(m);
        canvas.paintOver(moon);
    }
    softSpot(cr, cx + 30, cy - 30, 4, Colour::hex(0xfff4c8));
    softSpot(cr, cx + 44, cy + 6, 3, Colour::hex(0xfff4c8));
    spacedCaps(cr, "Linux Libertine O", 44, cx, 268, "QUARNVALE", 8);
    palette::ivory.use(cr);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 120, 288);
    cairo_line_to(cr, cx + 120, 288);
    inkStroke(cr, palette::gold.withAlpha(0.6), 1.2);
    output.write("ui/quarnvale.png", canvas);
}

void writeTechLogo(Output& output)
{
    // The first start-up logo: our own engine's mark, a gear holding a flame.
    const int w = 480;
    const int h = 320;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const double cx = w / 2.0;
    const double cy = 120;
    softSpot(cr, cx, cy, 150, palette::night.withAlpha(0.8));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 82, 82);
    emblem::gearPath(cr, 14, 0.80, 1.0);
    cairo_new_sub_path(cr);
    // The inner circle is traced as a negative arc. Under the winding rule set below, it becomes a
    // hole only where its direction opposes the gear outline's.
    cairo_arc_negative(cr, 0, 0, 0.62, 2 * M_PI, 0);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    palette::ivory.withAlpha(0.9).use(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 4);
    cairo_scale(cr, 30, 40);
    emblem::flamePath(cr);
    cairo_restore(cr);
    goldFill(cr, cy - 36, cy + 44, 1.2);
    spacedCaps(cr, "Open Sans", 30, cx, 262, "OMBRELUNE ENGINE", 5);
    palette::ivory.use(cr);
    cairo_fill(cr);
    output.write("ui/techlogo.png", canvas);
}

// All sizes scale with the canvas width, so both end masks keep the same proportions. For 440
// wide, radius = 189.2; for 660, it is 283.8.
void paintEndMask(const Canvas& canvas)
{
    // The mask sits low in the picture: the closing lines are written above it.
    const double w = canvas.width();
    const double h = canvas.height();
    const double radius = w * 0.43;
    const double cx = w / 2;
    const double cy = h * 0.47;
    cairo_t* cr = canvas.cr();
    softSpot(cr, cx, cy, w * 0.5, palette::gold.withAlpha(0.45));
    Rng rng(909);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // 28 thin triangular rays, each starting at 0.4 radius and reaching 40–50% of the width, with
    // angles jittered by ±0.04 rad.
    for (int i = 0; i < 28; ++i) {
        const double angle = 2 * M_PI * i / 28 + rng.range(-0.04, 0.04);
        const double reach = w * rng.range(0.40, 0.50);
        cairo_move_to(cr, std::cos(angle - 0.025) * radius * 0.4, std::sin(angle - 0.025) * radius * 0.4);
        cairo_line_to(cr, std::cos(angle) * reach, std::sin(angle) * reach);
        cairo_line_to(cr, std::cos(angle + 0.025) * radius * 0.4, std::sin(angle + 0.025) * radius * 0.4);
        cairo_close_path(cr);
        palette::gold.withAlpha(0.18).use(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // a thin halo ring and a few stars in the glow
    cairo_arc(cr, cx, cy - radius * 0.1, radius * 1.08, 0, 2 * M_PI);
    palette::gold.withAlpha(0.35).use(cr);
    cairo_set_line_width(cr, w * 0.004);
    cairo_stroke(cr);
    // Fourteen four-pointed stars sit on or just outside the halo, between 1.0 and 1.15 radii;
    // each point reaches 2 × size.
    for (int i = 0; i < 14; ++i) {
        const double angle = rng.range(0, 2 * M_PI);
        const double reach = radius * rng.range(1.0, 1.15);
        const double x = cx + std::cos(angle) * reach;
        const double y = cy - radius * 0.1 + std::sin(angle) * reach;
        const double size = w * rng.range(0.005, 0.011);
        softSpot(cr, x, y, size * 2.5, Colour::hex(0xfff4c8, 0.5));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, size, size);
        cairo_move_to(cr, 0, -2);
        cairo_line_to(cr, 0.3, -0.3);
        cairo_line_to(cr, 2, 0);
        cairo_line_to(cr, 0.3, 0.3);
        cairo_line_to(cr, 0, 2);
        cairo_line_to(cr, -0.3, 0.3);
        cairo_line_to(cr, -2, 0);
        cairo_line_to(cr, -0.3, -0.3);
        cairo_close_path(cr);
        // Restoring before the fill is harmless: cairo keeps the path as it was built under the
        // scale.
        cairo_restore(cr);
        Colour::hex(0xfff8e0, 0.9).use(cr);
        cairo_fill(cr);
    }
    // The mask is painted last so it covers the glow and the inner ends of the rays.
    paintMask(canvas, cx, cy, radius, transfiguredLook(), 4242);
}

}  // namespace

void writeTitlePictures(Output& output)
{
    writeRuler(output);
    writeTitleMask(output);
    writeTitle(output);
    writeSignature(output);
    writeMakerLogo(output);
    writeTechLogo(output);
}

void writeEndMasks(Output& output)
{
    {
        // The two sizes differ by a factor of 1.5 in each dimension; paintEndMask scales
        // everything from the canvas width.
        Canvas canvas(440, 520);
        paintEndMask(canvas);
        output.write("ui/endmask_hd.png", canvas);
    }
    {
        Canvas canvas(660, 780);
        paintEndMask(canvas);
        output.write("ui/HD_endmask.png", canvas);
    }
}

}  // namespace picgen
