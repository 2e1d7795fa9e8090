/*
 * Picture effects of two kinds. Pixel effects (blur, grain, eachPixel, fadeAlpha) read and write a
 * canvas's image data directly; each flushes the surface before touching bytes and marks it dirty
 * after, so cairo's drawing and the raw edits stay in step. Path effects (goldFill, inkStroke,
 * brushStroke, brushFill) paint the caller's current path in several layers; they copy the path or
 * preserve it between strokes, because each fill or stroke consumes it. shadowOf joins both kinds:
 * it draws into a scratch canvas, blurs it and composites it back.
 */
#include "tools/picgen/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace picgen {
namespace {

// One horizontal box pass over rows, reading `src` and writing `dst` (4 channels each).
void boxPass(const std::vector<float>& src, std::vector<float>& dst, int width, int height, int radius, bool horizontal)
{
    // A vertical pass walks columns instead of rows, so the roles of line count and line length
    // swap.
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // Each output is the mean of 2r+1 samples. For example, radius 3 gives a scale of 1/7.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        // Out-of-range positions clamp to the edge pixel, so edges repeat their own colour instead
        // of fading towards zero.
        auto index = [&](int i) {
            const int clamped = std::clamp(i, 0, length - 1);
            return horizontal ? (line * width + clamped) * 4 : (clamped * width + line) * 4;
        };
        // Starts with the window for position 0, covering -radius..radius; the clamping repeats
        // pixel 0 for the negative part.
        float sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i) {
            for (int c = 0; c < 4; ++c) {
                sum[c] += src[static_cast<std::size_t>(index(i) + c)];
            }
        }
        for (int i = 0; i < length; ++i) {
            const int out = index(i);
            for (int c = 0; c < 4; ++c) {
                dst[static_cast<std::size_t>(out + c)] = sum[c] * scale;
                // Running sum: after writing position i, the sample entering at i+radius+1 is
                // added and the one leaving at i-radius is removed. Each output therefore costs
                // the same whatever the radius.
                sum[c] += src[static_cast<std::size_t>(index(i + radius + 1) + c)] -
                          src[static_cast<std::size_t>(index(i - radius) + c)];
            }
        }
    }
}

}  // namespace

void blur(const Canvas& canvas, double radius)
{
    // Three box passes of width 2b+1 approximate a gaussian when b is about radius/1.7, and b is
    // at least 1. For example, radius 6 gives 6/1.7 ≈ 3.53, so b is 4; radius 10 gives b = 6.
    const int box = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
    cairo_surface_t* surface = canvas.surface();
    cairo_surface_flush(surface);
    const int width = canvas.width();
    const int height = canvas.height();
    // Rows in cairo's data may be padded to the stride, but the float copies pack pixels at
    // width*4 with no padding.
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Two float buffers alternate as source and target, and floats keep fractions between passes
    // instead of rounding six times.
    std::vector<float> a(static_cast<std::size_t>(width) * height * 4);
    std::vector<float> b(a.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                a[static_cast<std::size_t>((y * width + x) * 4 + c)] = data[y * stride + x * 4 + c];
            }
        }
    }
    // Each round writes the horizontal result into b and the vertical result back into a, so the
    // finished blur ends in a.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, b, width, height, box, true);
        boxPass(b, a, width, height, box, false);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                const float value = a[static_cast<std::size_t>((y * width + x) * 4 + c)];
                // Rounded and clamped back into the 0..255 byte range.
                data[y * stride + x * 4 + c] = static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L));
            }
        }
    }
    cairo_surface_mark_dirty(surface);
}

void grain(const Canvas& canvas, std::uint32_t seed, double scale, double amount, double speckle)
{
    cairo_surface_t* surface = canvas.surface();
    cairo_surface_flush(surface);
    // Two noise fields from one seed: a smooth fractal one for the broad mottling, and a second
    // one, on a different derived seed, read per lattice point for speckle.
    const ValueNoise noise(seed);
    const ValueNoise fine(seed * 7 + 3);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            unsigned char* pixel = data + y * stride + x * 4;
            std::uint32_t argb = 0;
            // cairo stores each ARGB32 pixel as a native 32-bit word with alpha in the top byte,
            // so the shifts below work on any byte order.
            std::memcpy(&argb, pixel, 4);
            const int alpha = static_cast<int>(argb >> 24);
            // A fully transparent pixel has every premultiplied channel at zero, so there is
            // nothing to vary.
            if (alpha == 0) {
                continue;
            }
            const double smooth = noise.fbm(x / scale, y / scale, 4) - 0.5;
            const double dot = fine.lattice(x, y) - 0.5;
            // For example, amount 0.08, smooth 0.25, speckle 0.06 and dot -0.5 give 1 + 0.04 -
            // 0.03 = 1.01.
            const double factor = 1 + amount * 2 * smooth + speckle * dot;
            // Alpha is kept as it was; only the three colour bytes are scaled.
            std::uint32_t out = argb & 0xff000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const int channel = static_cast<int>((argb >> shift) & 0xff);
                // A premultiplied channel may not exceed alpha, so brightening stops at alpha
                // instead of 255.
                const long value = std::clamp(std::lround(channel * factor), 0L, static_cast<long>(alpha));
                out |= static_cast<std::uint32_t>(value) << shift;
            }
            std::memcpy(pixel, &out, 4);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void softSpot(cairo_t* cr, double x, double y, double radius, const Colour& colour)
{
    // The gradient is full colour at the centre, half alpha at 0.45 of the radius and clear at the
    // rim. The fill is cut to the circle, so nothing lands outside it.
    cairo_pattern_t* spot = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    colour.stop(spot, 0);
    colour.withAlpha(colour.a * 0.5).stop(spot, 0.45);
    colour.withAlpha(0).stop(spot, 1);
    cairo_set_source(cr, spot);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(spot);
}

void shadowOf(const Canvas& target, const Shape& shape, const Colour& colour, double blurRadius, double dx, double dy)
{
    // A scratch canvas the size of the target, so the blur cannot touch what is already drawn
    // there.
    Canvas layer(target.width(), target.height());
    cairo_matrix_t matrix;
    cairo_get_matrix(target.cr(), &matrix);
    cairo_t* cr = layer.cr();
    // The translation goes in before the target's matrix, so dx and dy are device pixels, unscaled
    // by the target's transform.
    cairo_translate(cr, dx, dy);
    cairo_transform(cr, &matrix);
    shape(cr);
    colour.use(cr);
    cairo_fill(cr);
    blur(layer, blurRadius);
    // Composited now, so anything the caller draws afterwards lies on top of the shadow.
    target.paintOver(layer);
}

void wash(cairo_t* cr, Rng& rng, const Colour& base, double x, double y, double w, double h, int count, double spread)
{
    for (int i = 0; i < count; ++i) {
        const double px = x + rng.unit() * w;
        const double py = y + rng.unit() * h;
        // The radius is 0.08 plus 0.22 times a unit() draw, times the box's larger side. A draw of
        // 0.5 on a 220 x 280 box gives 0.19 × 280 = 53.2.
        const double radius = (0.08 + rng.unit() * 0.22) * std::max(w, h);
        const double shift = rng.range(-spread, spread);
        // A negative shift darkens by its size and a positive one lightens. Each spot then gets
        // its own alpha between 0.08 and 0.22.
        const Colour tint = shift < 0 ? base.darker(-shift) : base.lighter(shift);
        softSpot(cr, px, py, radius, tint.withAlpha(rng.range(0.08, 0.22)));
    }
}

void eachPixel(const Canvas& canvas, const std::function<void(unsigned char* pixel, double x, double y)>& paint)
{
    cairo_surface_t* surface = canvas.surface();
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Coordinates are the pixel's centre, so pixel (0, 0) is seen at (0.5, 0.5).
            paint(data + y * stride + x * 4, x + 0.5, y + 0.5);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void fadeAlpha(const Canvas& canvas, const std::function<double(double x, double y)>& keep)
{
    eachPixel(canvas, [&](unsigned char* pixel, double x, double y) {
        // Clamped so that a stencil returning values outside 0..1 can neither brighten nor wrap
        // bytes.
        const double factor = std::clamp(keep(x, y), 0.0, 1.0);
        // premultiplied: every channel scales with the alpha
        for (int c = 0; c < 4; ++c) {
            // For example, alpha 200 and red 100 at factor 0.5 become 100 and 50, which keeps the
            // colour the same.
            pixel[c] = static_cast<unsigned char>(std::lround(pixel[c] * factor));
        }
    });
}

void goldFill(cairo_t* cr, double y0, double y1, double outline)
{
    // The gradient runs in user space from y0 to y1 along the vertical axis; outside that band the
    // end colours extend.
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, y0, 0, y1);
    Colour::hex(0xfff1c4).stop(gold, 0);
    Colour::hex(0xf2c14e).stop(gold, 0.45);
    Colour::hex(0xb07a22).stop(gold, 0.75);
    Colour::hex(0xf0c866).stop(gold, 1);
    cairo_set_source(cr, gold);
    // The path is preserved so that the outline below strokes the same shape. The stroke then
    // consumes it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    Colour::hex(0x2a1a08, 0.9).use(cr);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void inkStroke(cairo_t* cr, const Colour& colour, double width)
{
    // Save and restore hand back the caller's caps, joins, source and width, but not the path,
    // which the final stroke clears.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The first pass is a wider, fainter halo (1.6 times the width at 35% alpha). The preserved
    // path lets the full-strength line go over it.
    colour.withAlpha(colour.a * 0.35).use(cr);
    cairo_set_line_width(cr, width * 1.6);
    cairo_stroke_preserve(cr);
    colour.use(cr);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

// Draws the saved path again, shifted by (dx, dy) in user units.
void appendShifted(cairo_t* cr, const cairo_path_t* path, double dx, double dy)
{
    // cairo_copy_path gives coordinates in the user space at copy time. Appending them under a
    // translation offsets them, and the path stays shifted after restore because the path is not
    // part of the saved state.
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    // Clears whatever path is current, so each layer strokes only the copy.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_restore(cr);
}

}  // namespace

void brushStroke(cairo_t* cr, const Colour& colour, double width)
{
    // Copied first because every layer's stroke consumes the current path.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const auto layer = [&](double dx, double dy, const Colour& paint, double w) {
        appendShifted(cr, path, dx, dy);
        paint.use(cr);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
    };
    // Layers are drawn bottom to top. For width 0.26, the bed sits 0.021 right and 0.036 down,
    // 0.40 wide; the paint is centred; the highlight is 0.026 left and 0.031 up, 0.13 wide.
    layer(width * 0.08, width * 0.14, colour.darker(0.75).withAlpha(colour.a * 0.55), width * 1.55);
    layer(0, 0, colour.darker(0.12), width);
    layer(-width * 0.10, -width * 0.12, colour.lighter(0.30).withAlpha(colour.a * 0.55), width * 0.5);
    // dry bristles on either side of the middle
    for (const double side : {-0.28, 0.22}) {
        layer(side * width * 0.4, side * width, colour.darker(0.35).withAlpha(colour.a * 0.30), width * 0.12);
    }
    cairo_restore(cr);
    // The copy was already consumed by the last layer; this just leaves the context with an empty
    // path, as the caller is told.
    cairo_new_path(cr);
    cairo_path_destroy(path);
}

void brushFill(cairo_t* cr, const Colour& colour, double width)
{
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The dark bed is filled and also stroked at 0.55 of the width, so it shows as a rim beyond
    // the shape on the lower right.
    appendShifted(cr, path, width * 0.08, width * 0.14);
    colour.darker(0.75).withAlpha(colour.a * 0.55).use(cr);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width * 0.55);
    cairo_stroke(cr);
    appendShifted(cr, path, 0, 0);
    colour.darker(0.12).use(cr);
    cairo_fill_preserve(cr);
    // the wet sheen: the outline shifted down-right shows as a light band inside the
    // shape's upper-left edge
    cairo_clip(cr);
    appendShifted(cr, path, width * 0.22, width * 0.22);
    colour.lighter(0.30).withAlpha(colour.a * 0.6).use(cr);
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
    // Restoring also lifts the clip set for the sheen.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_path_destroy(path);
}

}  // namespace picgen
