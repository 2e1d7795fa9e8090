/*
 * Builds the look of each mask kind, chosen by icon name. Each maker starts from base's top,
 * bottom and rim colours with a white highlight, then sets only the fields that kind needs, such
 * as mottle, grain, moonlight and the eyes, surface, emblem, cut and finish callbacks. Those
 * callbacks draw with cairo in the mask's own unit frame, using the shared mask:: measures and the
 * emblem:: shapes. maskLook finds the name in a fixed table and calls its maker, so every call
 * returns a newly built look. An unknown name throws instead of falling back to a default.
 */
#include "tools/picgen/MaskKinds.h"

#include "tools/picgen/Effects.h"
#include "tools/picgen/Emblems.h"
#include "tools/picgen/MaskShape.h"
#include "tools/picgen/Palette.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace picgen {
namespace {

using palette::gold;
using palette::ink;

// Runs `draw` in a frame centred on (x, y) and `size` units across per emblem unit.
template <typename Draw> void at(cairo_t* cr, double x, double y, double size, Draw draw)
{
    // Saving first lets the restore undo both the translate and the scale, so the caller's frame
    // is unchanged after draw. Inside draw, (1, 0) lands `size` units right of (x, y); for
    // example, with size 0.13 at the brow it lands 0.13 right of the brow centre.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size, size);
    draw();
    cairo_restore(cr);
}

// A gold emblem on the forehead with a dark halo so it reads on any face.
template <typename Draw> void browEmblem(cairo_t* cr, double size, const Colour& halo, Draw draw)
{
    // The halo is drawn first so the emblem sits on top of it, and its radius is 1.5 times the
    // emblem size; size 0.23 gives a halo of radius 0.345 around mask::browY.
    softSpot(cr, 0, mask::browY, size * 1.5, halo);
    at(cr, 0, mask::browY, size, draw);
}

// Only the three colours and the highlight are set here; every other field keeps MaskLook's own
// default unless the kind's maker assigns it.
MaskLook base(std::uint32_t top, std::uint32_t bottom, std::uint32_t rim)
{
    MaskLook look;
    look.top = Colour::hex(top);
    look.bottom = Colour::hex(bottom);
    look.rim = Colour::hex(rim);
    look.highlight = Colour::hex(0xffffff, 0.75);
    return look;
}

MaskLook start()
{
    MaskLook look = base(0xfdfaf3, 0xd6cebd, 0x3a3428);
    look.mottle = 0.06;
    look.emblem = [](cairo_t* cr, Rng&) {
        // The sun is drawn twice. The darker one fills the full 0.23 frame, and the gold one,
        // scaled 0.8 within that frame (0.184 overall), leaves a darker ring around it.
        browEmblem(cr, 0.23, gold.darker(0.3).withAlpha(0.25), [&] {
            emblem::sun(cr, gold.darker(0.25), 12);
            at(cr, 0, 0, 0.8, [&] { emblem::sun(cr, gold, 12); });
        });
        // gold filigree over the brows
        for (double side : {-1.0, 1.0}) {
            // Each brow's curve is mirrored through `side` and stroked on its own before the other
            // begins.
            cairo_move_to(cr, side * 0.16, -0.33);
            cairo_curve_to(cr, side * 0.30, -0.42, side * 0.52, -0.42, side * 0.70, -0.30);
            inkStroke(cr, gold.darker(0.15), 0.022);
        }
    };
    return look;
}

MaskLook neutral()
{
    MaskLook look = base(0xdcd7cb, 0xa6a195, 0x2a2a30);
    look.mottle = 0.18;
    look.grain = 0.09;
    return look;
}

MaskLook happy()
{
    // Warm white: the lightest face after the start's porcelain, far from the copper auto.
    MaskLook look = base(0xfff6e6, 0xf0d8b4, 0x5a3418);
    look.mottle = 0.05;
    look.eyes = [](cairo_t* cr) {
        // smiling eyes: both lids bow upwards
        for (double side : {-1.0, 1.0}) {
            // Starting a new sub-path keeps the second eye from being joined to the first by a
            // line. Each lid runs out along an upper curve and back along a lower one to the same
            // point, closing a thin upward crescent.
            cairo_new_sub_path(cr);
            cairo_move_to(cr, side * 0.16, -0.10);
            cairo_curve_to(cr, side * 0.26, -0.34, side * 0.52, -0.36, side * 0.62, -0.12);
            cairo_curve_to(cr, side * 0.50, -0.22, side * 0.28, -0.22, side * 0.16, -0.10);
            cairo_close_path(cr);
        }
    };
    look.emblem = [](cairo_t* cr, Rng&) {
        for (double side : {-1.0, 1.0}) {
            // The cheek blushes are painted before the mouth, so the mouth lies over any overlap.
            softSpot(cr, side * 0.52, 0.18, 0.22, Colour::hex(0xf07a8a, 0.45));
        }
        // laughing: an open mouth under lifted cheeks
        cairo_move_to(cr, -0.32, 0.52);
        // The upper lip is nearly flat at 0.52 to 0.58, and the lower curve sags to 0.78. Filling
        // with fill_preserve keeps the path for the dark outline stroke.
        cairo_curve_to(cr, -0.12, 0.58, 0.12, 0.58, 0.32, 0.52);
        cairo_curve_to(cr, 0.22, 0.78, -0.22, 0.78, -0.32, 0.52);
        cairo_close_path(cr);
        Colour::hex(0x5a1a1a).use(cr);
        cairo_fill_preserve(cr);
        inkStroke(cr, Colour::hex(0x3a0e0e), 0.02);
    };
    return look;
}

MaskLook teleport()
{
    MaskLook look = base(0x3452a8, 0x101c4a, 0x070c26);
    look.highlight = Colour::hex(0xa8c8ff, 0.7);
    look.emblem = [](cairo_t* cr, Rng& rng) {
        // The 14 star positions come from the caller's Rng, so the scatter is fixed by its seed.
        // Each spot takes two draws, x in ±0.8 and y in ±0.6.
        for (int i = 0; i < 14; ++i) {
            softSpot(cr, rng.range(-0.8, 0.8), rng.range(-0.6, 0.6), 0.025, gold.withAlpha(0.8));
        }
        browEmblem(cr, 0.29, Colour::hex(0x000000, 0.2), [&] { emblem::spiral(cr, gold, 0.17, false); });
    };
    return look;
}

MaskLook madteleport()
{
    MaskLook look = base(0xc08ae8, 0x6a3aa0, 0x14061e);
    look.highlight = Colour::hex(0xf0dcff, 0.7);
    look.mottle = 0.2;
    look.emblem = [](cairo_t* cr, Rng&) {
        browEmblem(cr, 0.27, Colour::hex(0x000000, 0.2), [&] { emblem::spiral(cr, Colour::hex(0xffe27a), 0.2, true); });
    };
    // A rift splits the face from brow to chin, glowing at its edges.
    look.finish = [](cairo_t* cr, Rng&) {
        // The rift zigzags in x between -0.06 and 0.14 from brow (-0.78) to chin (0.80).
        static constexpr double rift[][2] = {{0.10, -0.78}, {-0.06, -0.46}, {0.12, -0.30}, {-0.04, 0.0},
                                             {0.14, 0.24},  {-0.02, 0.50},  {0.08, 0.80}};
        cairo_save(cr);
        mask::silhouette(cr);
        // The clip consumes the silhouette path, so the first line_to below has no current point
        // and acts as a move_to. The clip keeps both strokes inside the face.
        cairo_clip(cr);
        for (const auto& [x, y] : rift) {
            cairo_line_to(cr, x, y);
        }
        // A wide, translucent pale stroke goes down first, then the same points are traced again
        // and stroked narrow and dark on top, so the glow shows only along the dark line's edges.
        inkStroke(cr, Colour::hex(0xffd0f0, 0.7), 0.11);
        for (const auto& [x, y] : rift) {
            cairo_line_to(cr, x, y);
        }
        inkStroke(cr, Colour::hex(0x14061e), 0.06);
        cairo_restore(cr);
    };
    return look;
}

// Where the porcelain broke: a whole wing is gone, from the forehead down to the cheek.
constexpr double brokenEdge[][2] = {{0.22, -0.95}, {0.30, -0.62}, {0.20, -0.44}, {0.34, -0.20},
                                    {0.26, 0.06},  {0.52, 0.14},  {0.62, 0.40},  {1.20, 0.50}};

// Appends the broken edge as a polyline from (0.22, -0.95) down to (1.20, 0.50). Both cut and
// finish use it, so the stroked edge matches the removed region exactly.
void brokenEdgePath(cairo_t* cr)
{
    for (const auto& [x, y] : brokenEdge) {
        cairo_line_to(cr, x, y);
    }
}

MaskLook broken()
{
    MaskLook look = base(0xf3f0e8, 0xc9c2b3, 0x2e2a26);
    look.mottle = 0.05;
    look.cut = [](cairo_t* cr) {
        brokenEdgePath(cr);
        // Closing through (1.20, -0.95) bounds the region on the positive-x side of the edge, from
        // the forehead down to the cheek; that region is the piece the look's cut holds.
        cairo_line_to(cr, 1.20, -0.95);
        cairo_close_path(cr);
    };
    look.finish = [](cairo_t* cr, Rng& rng) {
        // A thin dark edge where the porcelain broke, and the cracks running from it.
        cairo_save(cr);
        mask::silhouette(cr);
        cairo_clip(cr);
        brokenEdgePath(cr);
        Colour::hex(0x8a8274).use(cr);
        cairo_set_line_width(cr, 0.05);
        // The same edge is stroked twice: wide (0.05) in grey-brown and kept with stroke_preserve,
        // then narrow (0.018) in dark. This gives a dark line with a lighter border.
        cairo_stroke_preserve(cr);
        Colour::hex(0x2e2a26).use(cr);
        cairo_set_line_width(cr, 0.018);
        cairo_stroke(cr);
        const Colour line = Colour::hex(0x2e2a26, 0.9);
        // Two cracks start from vertices of the broken edge, (0.20, -0.44) and (0.26, 0.06); the
        // third starts on the other cheek. Each one draws from the shared rng in turn.
        emblem::crack(cr, rng, 0.20, -0.44, 2.6, 0.55, line, 0.016);
        emblem::crack(cr, rng, 0.26, 0.06, 2.0, 0.60, line, 0.014);
        emblem::crack(cr, rng, -0.55, 0.55, -0.9, 0.35, line, 0.012);
        cairo_restore(cr);
    };
    return look;
}

MaskLook weird()
{
    MaskLook look = base(0x6cbc70, 0x2a7436, 0x0e2a14);
    look.mottle = 0.2;
    look.eyes = [](cairo_t* cr) {
        cairo_new_sub_path(cr);
        // One eye is a plain circle of radius 0.17 set 0.02 off mask::eyeX and mask::eyeY. The
        // other comes from mask::almondEye, so the two eyes do not match.
        cairo_arc(cr, mask::eyeX + 0.02, mask::eyeY + 0.02, 0.17, 0, 2 * M_PI);
        mask::almondEye(cr, -1, 0.42, -1.2);
    };
    look.emblem = [](cairo_t* cr, Rng&) {
        // one brow raised high, the other flat and low
        cairo_move_to(cr, 0.18, -0.44);
        cairo_curve_to(cr, 0.30, -0.62, 0.52, -0.62, 0.64, -0.46);
        inkStroke(cr, Colour::hex(0x0e2a14), 0.05);
        cairo_move_to(cr, -0.16, -0.27);
        cairo_line_to(cr, -0.62, -0.31);
        inkStroke(cr, Colour::hex(0x0e2a14), 0.05);
        // sewn together from two faces: a seam from the forehead down the left cheek
        cairo_move_to(cr, -0.02, -0.78);
        cairo_curve_to(cr, -0.10, -0.50, -0.02, -0.42, -0.08, -0.34);
        cairo_move_to(cr, -0.34, 0.02);
        cairo_curve_to(cr, -0.30, 0.22, -0.44, 0.40, -0.40, 0.64);
        inkStroke(cr, Colour::hex(0x0e2a14), 0.03);
        // The std::pair on the first element fixes the type of the whole initializer list. Each
        // point gets its own move_to, so the stitches stay separate 0.14-wide diagonals and are
        // stroked together in one pass.
        for (const auto& [x, y] : {std::pair{-0.05, -0.70},
                                   {-0.07, -0.56},
                                   {-0.05, -0.44},
                                   {-0.34, 0.12},
                                   {-0.36, 0.28},
                                   {-0.41, 0.42},
                                   {-0.41, 0.56}}) {
            cairo_move_to(cr, x - 0.07, y - 0.03);
            cairo_line_to(cr, x + 0.07, y + 0.03);
        }
        inkStroke(cr, Colour::hex(0xf0e8c0), 0.022);
    };
    return look;
}

MaskLook backtostart()
{
    MaskLook look = base(0xba9060, 0x62401e, 0x2a180a);
    look.mottle = 0.2;
    look.emblem = [](cairo_t* cr, Rng&) {
        browEmblem(cr, 0.30, Colour::hex(0x000000, 0.15),
                   [&] { emblem::curledArrow(cr, Colour::hex(0xf6e6c4), 0.22); });
    };
    return look;
}

MaskLook iron()
{
    MaskLook look = base(0x5a6270, 0x1e2228, 0x0e1014);
    look.highlight = Colour::hex(0xf0f4fa, 0.85);
    look.mottle = 0.08;
    look.grain = 0.04;
    // A helmet's visor: one slot across both eyes.
    look.eyes = [](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -0.66, -0.20);
        cairo_curve_to(cr, -0.30, -0.25, 0.30, -0.25, 0.66, -0.20);
        cairo_line_to(cr, 0.62, -0.08);
        cairo_curve_to(cr, 0.30, -0.11, -0.30, -0.11, -0.62, -0.08);
        cairo_close_path(cr);
    };
    look.surface = [](cairo_t* cr, Rng& rng) {
        // brushed metal: many faint horizontal streaks
        for (int i = 0; i < 90; ++i) {
            const double y = rng.range(-0.8, 0.8);
            const double x = rng.range(-1, 0.6);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.range(0.2, 0.8), y + rng.range(-0.01, 0.01));
            (rng.unit() < 0.5 ? Colour::hex(0xffffff, 0.10) : Colour::hex(0x000000, 0.10)).use(cr);
            cairo_set_line_width(cr, rng.range(0.004, 0.012));
            cairo_stroke(cr);
        }
    };
    look.emblem = [](cairo_t* cr, Rng&) {
        cairo_move_to(cr, 0, -0.76);
        cairo_line_to(cr, 0, -0.28);
        Colour::hex(0x000000, 0.35).use(cr);
        cairo_set_line_width(cr, 0.02);
        cairo_stroke(cr);
        emblem::rivet(cr, 0, -0.48, 0.05, Colour::hex(0x9aa3b0));
    };
    look.finish = [](cairo_t* cr, Rng&) {
        static constexpr double spots[][2] = {{0.0, -0.66}, {0.40, -0.62}, {0.74, -0.44}, {0.86, -0.12},
                                              {0.74, 0.22}, {0.48, 0.50},  {0.20, 0.68}};
        for (const auto& [x, y] : spots) {
            emblem::rivet(cr, x, y, 0.045, Colour::hex(0x9aa3b0));
            // Each spot is mirrored to -x, but the centre spot at x = 0 is skipped so that no
            // rivet is drawn twice; the seven spots give 13 rivets.
            if (x != 0) {
                emblem::rivet(cr, -x, y, 0.045, Colour::hex(0x9aa3b0));
            }
        }
    };
    return look;
}

MaskLook rainbow()
{
    MaskLook look = base(0xf8f4ff, 0xd8d0ec, 0x2a2440);
    look.mottle = 0.05;
    look.surface = [](cairo_t* cr, Rng&) {
        // Iridescent bands that alternate light and dark hues, so they read as stripes
        // even without colour.
        cairo_pattern_t* bands = cairo_pattern_create_linear(-0.9, -0.9, 0.9, 0.8);
        const auto& colours = palette::cellColours;
        // The order reads indices 0 to 7 of palette::cellColours, so that palette needs at least
        // eight entries.
        const int order[] = {3, 5, 7, 0, 4, 1, 2, 6};
        for (int i = 0; i < 8; ++i) {
            const Colour hue = colours[static_cast<std::size_t>(order[i])].hue;
            const Colour band = i % 2 == 0 ? hue.lighter(0.25) : hue.darker(0.35);
            // Band i holds its colour from i/8 + 0.01 to (i+1)/8 - 0.03; band 0, for example,
            // covers 0.01 to 0.095. The 0.04 gaps between bands blend one into the next. Even
            // bands are lightened and odd bands darkened.
            band.withAlpha(0.85).stop(bands, i / 8.0 + 0.01);
            band.withAlpha(0.85).stop(bands, (i + 1) / 8.0 - 0.03);
        }
        cairo_set_source(cr, bands);
        cairo_paint(cr);
        cairo_pattern_destroy(bands);
        // pearly sheen across the bands
        cairo_pattern_t* sheen = cairo_pattern_create_linear(-1, 0.4, 1, -0.6);
        // The sheen is transparent outside 0.3 to 0.6 along its axis and peaks at 0.35 alpha at
        // 0.45.
        Colour::hex(0xffffff, 0).stop(sheen, 0.3);
        Colour::hex(0xffffff, 0.35).stop(sheen, 0.45);
        Colour::hex(0xffffff, 0).stop(sheen, 0.6);
        cairo_set_source(cr, sheen);
        cairo_paint(cr);
        cairo_pattern_destroy(sheen);
    };
    look.emblem = [](cairo_t* cr, Rng&) {
        at(cr, 0, mask::browY, 0.13, [&] {
            // A four-pointed star: every control point sits near the centre, so the points come
            // out sharp and the sides concave. Its tips reach 0.13 from the brow centre.
            cairo_move_to(cr, 0, -1);
            cairo_curve_to(cr, 0.1, -0.1, 0.1, -0.1, 1, 0);
            cairo_curve_to(cr, 0.1, 0.1, 0.1, 0.1, 0, 1);
            cairo_curve_to(cr, -0.1, 0.1, -0.1, 0.1, -1, 0);
            cairo_curve_to(cr, -0.1, -0.1, -0.1, -0.1, 0, -1);
            Colour::hex(0xffffff, 0.95).use(cr);
            cairo_fill(cr);
        });
    };
    return look;
}

MaskLook shadow()
{
    MaskLook look = base(0x34343f, 0x0a0a0e, 0x000000);
    look.highlight = Colour::hex(0xdce4ff, 1.0);
    look.moonlight = Colour::hex(0xb8c8f0, 0.55);
    look.mottle = 0.25;
    look.grain = 0.08;
    look.emblem = [](cairo_t* cr, Rng&) {
        // faint grey glow around the eyes, the only light on this face
        for (double side : {-1.0, 1.0}) {
            softSpot(cr, side * mask::eyeX, mask::eyeY, 0.30, Colour::hex(0x9090a8, 0.25));
        }
    };
    look.finish = [](cairo_t* cr, Rng&) {
        cairo_save(cr);
        // The silhouette is built at 0.9 scale, and the restore comes before the stroke. The path
        // keeps its shrunken shape while the 0.014 line width is measured in the unscaled frame.
        cairo_scale(cr, 0.9, 0.9);
        mask::silhouette(cr);
        cairo_restore(cr);
        Colour::hex(0xa8b0c8, 0.45).use(cr);
        cairo_set_line_width(cr, 0.014);
        cairo_stroke(cr);
    };
    return look;
}

MaskLook eject()
{
    MaskLook look = base(0xdc5444, 0x7a1c14, 0x2a0806);
    look.highlight = Colour::hex(0xffd8c8, 0.7);
    look.emblem = [](cairo_t* cr, Rng&) {
        browEmblem(cr, 0.30, Colour::hex(0x000000, 0.2), [&] { emblem::outwardArrow(cr, Colour::hex(0xfbe7b0), 0.2); });
    };
    return look;
}

MaskLook rotate()
{
    // Teal, a tone apart from the copper auto and the warm white of the coloured cells.
    MaskLook look = base(0x7ce4d8, 0x3aa89c, 0x041a18);
    look.highlight = Colour::hex(0xc8fff4, 0.7);
    look.emblem = [](cairo_t* cr, Rng&) {
        browEmblem(cr, 0.29, Colour::hex(0x000000, 0.2),
                   [&] { emblem::circularArrow(cr, Colour::hex(0xf6f0d8), 0.2); });
    };
    return look;
}

MaskLook autoMask()
{
    // Burnished copper.
    MaskLook look = base(0xe89a60, 0xb06830, 0x2a1206);
    look.highlight = Colour::hex(0xffe0c0, 0.8);
    look.eyes = [](cairo_t* cr) {
        for (double side : {-1.0, 1.0}) {
            cairo_new_sub_path(cr);
            // Eye holes of radius 0.10 at both mask::eyeX positions.
            cairo_arc(cr, side * mask::eyeX, mask::eyeY, 0.10, 0, 2 * M_PI);
        }
    };
    look.emblem = [](cairo_t* cr, Rng&) {
        for (double side : {-1.0, 1.0}) {
            at(cr, side * mask::eyeX, mask::eyeY, 1, [&] {
                // The gears are tilted in opposite directions, so their teeth mirror each other
                // across the face.
                cairo_rotate(cr, side * 0.2);
                emblem::gearPath(cr, 10, 0.19, 0.26);
                cairo_new_sub_path(cr);
                // The hole is traced in the opposite direction to the gear, so under cairo's
                // default winding fill it is left empty. Its radius of 0.105 is just wider than
                // the 0.10 eye hole, so the eye shows through.
                cairo_arc_negative(cr, 0, 0, 0.105, 2 * M_PI, 0);
                gold.darker(0.2).use(cr);
                cairo_fill_preserve(cr);
                Colour::hex(0x3a1a08).use(cr);
                cairo_set_line_width(cr, 0.015);
                cairo_stroke(cr);
            });
        }
        at(cr, 0, mask::browY - 0.02, 0.13, [&] {
            // An eight-toothed gear with a 0.3 hole, all scaled by 0.13 just above the brow.
            emblem::gearPath(cr, 8, 0.62, 0.95);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, 0.3, 2 * M_PI, 0);
            gold.darker(0.1).use(cr);
            cairo_fill(cr);
        });
    };
    return look;
}

MaskLook mean()
{
    MaskLook look = base(0x962a2e, 0x3a0a0e, 0x120204);
    look.highlight = Colour::hex(0xffb0a0, 0.6);
    look.eyes = [](cairo_t* cr) {
        // Both eyes use the same almondEye arguments, mirrored by the first argument.
        mask::almondEye(cr, 1, 0.8, -0.9);
        mask::almondEye(cr, -1, 0.8, -0.9);
    };
    look.emblem = [](cairo_t* cr, Rng&) {
        // heavy brows diving to the nose
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, side * 0.66, -0.46);
            cairo_line_to(cr, side * 0.12, -0.25);
            cairo_line_to(cr, side * 0.16, -0.36);
            cairo_line_to(cr, side * 0.64, -0.54);
            cairo_close_path(cr);
        }
        Colour::hex(0x120204).use(cr);
        cairo_fill(cr);
        // jagged mouth
        cairo_move_to(cr, -0.34, 0.60);
        const int teeth = 7;
        for (int i = 0; i <= teeth * 2; ++i) {
            // Fifteen points run from x = -0.34 to 0.34 in steps of 0.68/14 ≈ 0.0486, with y
            // alternating 0.60 and 0.69. For example, i = 1 gives (-0.291, 0.69). The i = 0 point
            // repeats the move_to point.
            const double x = -0.34 + 0.68 * i / (teeth * 2);
            cairo_line_to(cr, x, i % 2 == 0 ? 0.60 : 0.69);
        }
        inkStroke(cr, Colour::hex(0xf4e0c8), 0.03);
    };
    return look;
}

MaskLook pause()
{
    MaskLook look = base(0xeee2c4, 0xc8b78e, 0x3a3222);
    look.mottle = 0.07;
    // Eyes shut in sleep: only thin lids, where every other kind shows two dark holes.
    look.eyes = [](cairo_t* cr) {
        for (double side : {-1.0, 1.0}) {
            cairo_new_sub_path(cr);
            // Each lid is a crescent between two curves that are only 0.04 apart at their widest,
            // drawn as its own sub-path.
            cairo_move_to(cr, side * 0.16, -0.16);
            cairo_curve_to(cr, side * 0.28, -0.06, side * 0.50, -0.06, side * 0.62, -0.18);
            cairo_curve_to(cr, side * 0.50, -0.10, side * 0.28, -0.10, side * 0.16, -0.16);
            cairo_close_path(cr);
        }
    };
    look.emblem = [](cairo_t* cr, Rng&) {
        browEmblem(cr, 0.27, Colour::hex(0x6a5a3a, 0.18), [&] { emblem::pauseBars(cr, ink); });
    };
    return look;
}

}  // namespace

// Searches the table in order and returns a newly made look for the first name that matches
// exactly. An unmatched name throws std::invalid_argument with the name in its message.
MaskLook maskLook(std::string_view icon)
{
    struct Entry
    {
        std::string_view icon;
        // Each maker takes no arguments and builds its look from scratch on every call.
        MaskLook (*make)();
    };
    // The name "auto" maps to autoMask because auto is a C++ keyword and cannot name a function.
    static constexpr Entry looks[] = {
        {"start", start},   {"neutral", neutral}, {"teleport", teleport},
        {"broken", broken}, {"weird", weird},     {"backtostart", backtostart},
        {"iron", iron},     {"rainbow", rainbow}, {"eject", eject},
        {"rotate", rotate}, {"shadow", shadow},   {"madteleport", madteleport},
        {"auto", autoMask}, {"mean", mean},       {"pause", pause},
        {"happy", happy},
    };
    for (const Entry& entry : looks) {
        if (entry.icon == icon) {
            return entry.make();
        }
    }
    throw std::invalid_argument("no mask look for " + std::string(icon));
}

}  // namespace picgen
