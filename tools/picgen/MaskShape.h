#pragma once

#include <cairo.h>

namespace picgen::mask {

// The one mask shape of the game, in unit coordinates: centred on (0, 0), about 2 wide
// and 1.6 high, forehead up. Every path is added to the current path, not drawn.

// The outline: forehead dome, flared wings at eye level, cheeks tapering to a rounded chin.
void silhouette(cairo_t* cr);

// The almond eye hole on one side (side = 1 right, -1 left). `open` scales its height and
// `slant` lifts the outer corner (negative for a frown).
void almondEye(cairo_t* cr, double side, double open = 1, double slant = 1);

// Both almond eyes.
void almondEyes(cairo_t* cr);

// Where each eye sits, for emblems drawn in or around the eyes.
inline constexpr double eyeX = 0.385;
inline constexpr double eyeY = -0.165;
// The forehead's middle, where most emblems go.
inline constexpr double browY = -0.50;

}  // namespace picgen::mask
