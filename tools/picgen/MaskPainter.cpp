/*
 * Paints one mask in layers onto a canvas. An optional glow and a drop shadow are each drawn on
 * their own scratch canvas, blurred, and composited first. The face comes next on a third canvas,
 * built in a fixed order inside the silhouette clip: gradient base, the look's surface hook, a
 * watercolour wash, shading, the emblem hook, then the eye holes. Once the clip is released, the
 * rim, the cut, the finish hook and grain follow. Every path is drawn in unit coordinates set by a
 * shared placement transform. One Rng seeded by the caller feeds the wash and each hook in call
 * order, so the same seed repeats the same picture.
 */
#include "tools/picgen/MaskPainter.h"

#include "tools/picgen/Effects.h"
#include "tools/picgen/MaskShape.h"

#include <cmath>

namespace picgen {
namespace {

// Adds the look's eye-hole path to the current path without drawing it. A look with no eyes hook
// falls back to the two almond eyes, so callers need not check.
void eyePath(cairo_t* cr, const MaskLook& look)
{
    if (look.eyes) {
        look.eyes(cr);
    } else {
        mask::almondEyes(cr);
    }
}

// Light from the upper left, darker rim, a raised nose ridge and cheekbones.
void shade(cairo_t* cr, const MaskLook& look)
{
    // Radial light centred up and left of the mask's middle. White fades out by 0.55 of the way to
    // the 1.25 radius, then black rises from 0.70 so the far rim darkens. It can paint the whole
    // area because the caller has already clipped to the silhouette.
    cairo_pattern_t* light = cairo_pattern_create_radial(-0.30, -0.55, 0.05, -0.1, -0.2, 1.25);
    Colour::hex(0xffffff, 0.30).stop(light, 0);
    Colour::hex(0xffffff, 0.0).stop(light, 0.55);
    Colour::hex(0x000000, 0.0).stop(light, 0.70);
    Colour::hex(0x000000, 0.30).stop(light, 1);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);

    // Pigment pools along the edge, as watercolour does when it dries.
    const Colour edge = look.bottom.darker(0.45);
    // Three strokes of the outline, widest and faintest first. The face is clipped to the
    // silhouette, so only the inner half of each stroke shows and the darkening builds up towards
    // the edge. At the rim all three overlap (alpha 0.08, 0.10 and 0.14).
    for (const auto& [width, alpha] : {std::pair{0.20, 0.08}, {0.11, 0.10}, {0.05, 0.14}}) {
        mask::silhouette(cr);
        edge.withAlpha(alpha).use(cr);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }

    // Nose ridge: a narrow light line widening to the tip, shadowed on its right.
    cairo_pattern_t* ridge = cairo_pattern_create_linear(-0.11, 0, 0.13, 0);
    // Horizontal gradient across the ridge from x -0.11 to 0.13: clear, then light just left of
    // middle, then dark to the right, then clear again. This makes the nose read as lit from the
    // left.
    Colour::hex(0x000000, 0).stop(ridge, 0);
    Colour::hex(0xffffff, 0.16).stop(ridge, 0.42);
    Colour::hex(0x000000, 0.12).stop(ridge, 0.70);
    Colour::hex(0x000000, 0).stop(ridge, 1);
    // The ridge starts narrow at brow level, widens down to the tip at y 0.50, and closes back up
    // the right side, mirrored about x = 0.
    cairo_move_to(cr, -0.03, -0.12);
    cairo_curve_to(cr, -0.05, 0.15, -0.12, 0.38, -0.11, 0.50);
    cairo_curve_to(cr, -0.05, 0.54, 0.05, 0.54, 0.11, 0.50);
    cairo_curve_to(cr, 0.12, 0.38, 0.05, 0.15, 0.03, -0.12);
    cairo_close_path(cr);
    cairo_set_source(cr, ridge);
    cairo_fill(cr);
    cairo_pattern_destroy(ridge);

    // Nostrils, barely there.
    for (double side : {-1.0, 1.0}) {
        // A new sub-path per nostril stops each arc being joined to the previous point by a line.
        // Both circles are then filled in one go.
        cairo_new_sub_path(cr);
        cairo_arc(cr, side * 0.055, 0.50, 0.025, 0, 2 * M_PI);
    }
    look.bottom.darker(0.5).withAlpha(0.35).use(cr);
    cairo_fill(cr);

    // On each side, a light spot on the cheekbone and a darker one just below and outside it.
    for (double side : {-1.0, 1.0}) {
        softSpot(cr, side * 0.50, 0.22, 0.30, Colour::hex(0xffffff, 0.12));
        softSpot(cr, side * 0.66, 0.36, 0.24, Colour::hex(0x000000, 0.10));
    }
}

void paintEyes(cairo_t* cr, const MaskLook& look)
{
    // A dark hollow around each hole, then the hole itself, then a crisp ink lid line.
    eyePath(cr, look);
    // Two strokes of the same path, at widths 0.10 and 0.05, stack so the hollow is darkest right
    // next to the hole.
    look.rim.withAlpha(0.30).use(cr);
    cairo_set_line_width(cr, 0.10);
    cairo_stroke(cr);
    eyePath(cr, look);
    look.rim.withAlpha(0.35).use(cr);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);

    // The clear operator punches the holes through everything painted so far on the face canvas,
    // leaving them transparent. Save and restore put the normal operator back for the lid line.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    eyePath(cr, look);
    cairo_fill(cr);
    cairo_restore(cr);

    // The path is rebuilt each time because every stroke or fill consumes the current path.
    eyePath(cr, look);
    look.rim.use(cr);
    cairo_set_line_width(cr, 0.022);
    cairo_stroke(cr);
}

// Runs in two passes. The highlight stroke is clipped to the silhouette. The ink outline is then
// stroked unclipped, because the caller has already released the face clip.
void paintRim(cairo_t* cr, const MaskLook& look)
{
    // The upper-left rim catches the light; clipped, so only the inner half shows.
    cairo_save(cr);
    mask::silhouette(cr);
    cairo_clip(cr);
    cairo_pattern_t* shine = cairo_pattern_create_linear(-0.8, -0.8, 0.6, 0.7);
    look.highlight.stop(shine, 0);
    // Gradient along the diagonal from upper left to lower right: full highlight at the start, 35
    // % of its alpha at the middle, and none from 0.85 on, so the lower-right rim gets no shine.
    look.highlight.withAlpha(look.highlight.a * 0.35).stop(shine, 0.5);
    look.highlight.withAlpha(0).stop(shine, 0.85);
    // The silhouette is added again because cairo_clip consumed the path built for the clip.
    mask::silhouette(cr);
    cairo_set_source(cr, shine);
    cairo_set_line_width(cr, 0.075);
    cairo_stroke(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);

    mask::silhouette(cr);
    look.rim.use(cr);
    cairo_set_line_width(cr, 0.026);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Erases the look's cut piece, if it has one, from whatever layer the context draws on. It is also
// called on the glow and shadow layers, so the missing piece casts no shadow and gives no glow.
void clearCut(cairo_t* cr, const MaskLook& look)
{
    if (!look.cut) {
        return;
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    look.cut(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void paintMask(const Canvas& canvas, double cx, double cy, double radius, const MaskLook& look, std::uint32_t seed)
{
    Rng rng(seed);
    // Resets the transform and maps unit coordinates to pixels, so (0, 0) lands on (cx, cy) and
    // one unit is radius pixels. Each scratch layer calls it on its own context.
    auto place = [&](cairo_t* cr) {
        cairo_identity_matrix(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, radius, radius);
    };

    if (look.moonlight) {
        Canvas glow(canvas.width(), canvas.height());
        cairo_t* cr = glow.cr();
        place(cr);
        // The glow is grown 4 % across and 5 % down so it spills past the outline once blurred.
        cairo_scale(cr, 1.04, 1.05);
        mask::silhouette(cr);
        look.moonlight->use(cr);
        cairo_fill(cr);
        clearCut(cr, look);
        // The blur radius scales with the mask, so the glow is equally soft at every atlas scale.
        blur(glow, radius * 0.06);
        canvas.paintOver(glow);
    }

    // A soft shadow under the mask, so it lifts off the dark paper.
    {
        Canvas shadow(canvas.width(), canvas.height());
        cairo_t* cr = shadow.cr();
        place(cr);
        // The shadow is dropped by 0.04 units. The even-odd rule, with the eye paths added to the
        // outline, leaves the eye holes as gaps in the shadow.
        cairo_translate(cr, 0, 0.04);
        mask::silhouette(cr);
        eyePath(cr, look);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        Colour::hex(0x000000, 0.55).use(cr);
        cairo_fill(cr);
        clearCut(cr, look);
        blur(shadow, radius * 0.05);
        canvas.paintOver(shadow);
    }

    Canvas face(canvas.width(), canvas.height());
    cairo_t* cr = face.cr();
    place(cr);
    // This clip keeps every face layer up to the eyes inside the outline. It is released before
    // the rim is painted.
    cairo_save(cr);
    mask::silhouette(cr);
    cairo_clip(cr);

    // Vertical gradient from the forehead colour at y -0.8 to the chin colour at 0.8, with their
    // even mix just below the middle.
    cairo_pattern_t* base = cairo_pattern_create_linear(0, -0.8, 0, 0.8);
    look.top.stop(base, 0);
    look.top.mix(look.bottom, 0.5).stop(base, 0.55);
    look.bottom.stop(base, 1);
    cairo_set_source(cr, base);
    cairo_paint(cr);
    cairo_pattern_destroy(base);

    if (look.surface) {
        look.surface(cr, rng);
    }
    // The wash covers the 2 by 1.6 unit box of the mask. Its strength is the look's mottle times
    // 2.5, which is 0.3 with the default 0.12.
    wash(cr, rng, look.top.mix(look.bottom, 0.5), -1, -0.8, 2, 1.6, 40, look.mottle * 2.5);
    shade(cr, look);
    if (look.emblem) {
        look.emblem(cr, rng);
    }
    // The eyes come after shading and the emblem, so the clear operator also removes any of those
    // inside the holes.
    paintEyes(cr, look);
    cairo_restore(cr);

    paintRim(cr, look);
    // The cut is cleared again after the rim, because the unclipped outline stroke was drawn
    // across the missing piece.
    clearCut(cr, look);
    if (look.finish) {
        look.finish(cr, rng);
    }
    // Grain is seeded apart from the face's Rng and sized with the radius. The face reaches the
    // target only after all its layers are done.
    grain(face, seed + 11, radius * 0.09, look.grain, look.grain * 0.8);
    canvas.paintOver(face);
}

}  // namespace picgen
