#pragma once

#include "tools/picgen/Colour.h"
#include "tools/picgen/Noise.h"

#include <cairo.h>

namespace picgen::emblem {

// Small symbols drawn around the origin within a radius of 1 (the caller translates and
// scales). Each one fills or strokes with the given colour.

void sun(cairo_t* cr, const Colour& colour, int rays = 12);
// A spiral of `turns` turns; `broken` splits it into offset pieces.
void spiral(cairo_t* cr, const Colour& colour, double width, bool broken);
// A U-turn arrow: up on the right, over, and down on the left with its head.
void curledArrow(cairo_t* cr, const Colour& colour, double width);
// An almost full circle ending in a head, turning clockwise.
void circularArrow(cairo_t* cr, const Colour& colour, double width);
// An arrow leaving a cup upwards.
void outwardArrow(cairo_t* cr, const Colour& colour, double width);
void pauseBars(cairo_t* cr, const Colour& colour);
// A short brushed arrow pointing down: a pressed shaft and a swept head.
void downArrow(cairo_t* cr, const Colour& colour, double width);
// A gear path (added to the current path) with `teeth` teeth between the two radii.
void gearPath(cairo_t* cr, int teeth, double inner, double outer);
// A flame: a tongue rising from a round foot, added to the current path.
void flamePath(cairo_t* cr);
// A little domed metal head at (x, y).
void rivet(cairo_t* cr, double x, double y, double radius, const Colour& metal);
// A jagged crack from (x, y) heading at `angle` for `length`, with a side branch.
void crack(cairo_t* cr, Rng& rng, double x, double y, double angle, double length, const Colour& colour, double width);

}  // namespace picgen::emblem
