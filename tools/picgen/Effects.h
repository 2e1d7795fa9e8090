#pragma once

#include "tools/picgen/Canvas.h"
#include "tools/picgen/Colour.h"
#include "tools/picgen/Noise.h"

#include <functional>

namespace picgen {

// Draws a path (or anything) into a context; used to make shadows and glows of shapes.
using Shape = std::function<void(cairo_t*)>;

// Three box passes, close to a gaussian of the given radius in pixels.
void blur(const Canvas& canvas, double radius);

// Paper-like unevenness: lightens and darkens the visible pixels with smooth noise of
// `scale` pixels per cell (strength `amount`) plus per-pixel speckle (strength `speckle`).
void grain(const Canvas& canvas, std::uint32_t seed, double scale, double amount, double speckle);

// A round soft spot of colour fading to nothing at `radius`.
void softSpot(cairo_t* cr, double x, double y, double radius, const Colour& colour);

// The filled shape, blurred, drawn under whatever the caller draws next.
// The shape is drawn with the target's current transformation.
void shadowOf(const Canvas& target, const Shape& shape, const Colour& colour, double blurRadius, double dx, double dy);

// Watercolour mottling: `count` soft spots of colours around `base` over the current clip
// inside the box (x, y, w, h).
void wash(cairo_t* cr, Rng& rng, const Colour& base, double x, double y, double w, double h, int count, double spread);

// Calls paint with each pixel's 4 premultiplied ARGB bytes and the pixel's centre.
void eachPixel(const Canvas& canvas, const std::function<void(unsigned char* pixel, double x, double y)>& paint);

// Multiplies every pixel's alpha by keep(x, y) in 0..1 (a soft stencil).
void fadeAlpha(const Canvas& canvas, const std::function<double(double x, double y)>& keep);

// Fills the current path with text-like gold: a warm gradient from top to bottom of the
// box y0..y1, with a dark outline.
void goldFill(cairo_t* cr, double y0, double y1, double outline);

// A painted brush stroke of the current path, in the masks' style: a dark bed under the
// paint, the paint itself, a lighter wet sheen along its upper left and a few dry bristle
// streaks. Clears the path.
void brushStroke(cairo_t* cr, const Colour& colour, double width);

// The same layers for a filled shape (an arrow head, a bar): the current path is filled.
void brushFill(cairo_t* cr, const Colour& colour, double width);

// A hand-drawn ink stroke of the current path: stroked twice with slightly different
// widths and alphas, so the line looks brushed rather than ruled.
void inkStroke(cairo_t* cr, const Colour& colour, double width);

}  // namespace picgen
