/*
 * Checks Matrix::of, which builds a transform from a translation, x and y scales and a rotation in
 * degrees. Multiples of 90 degrees, even far from zero, must give exactly 0 and ±1 for sine and
 * cosine, while other angles must match std::sin and std::cos of the converted radians bit for
 * bit, which is why the checks use EXPECT_EQ with no tolerance.
 */
#include "platform/display/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using pf::display::Matrix;

namespace {

struct Turn
{
    double degrees;
    double sin;
    double cos;
};

}  // namespace

TEST(Matrix, QuarterTurnsAreExactAndOtherAnglesTakeTheirSineAndCosine)
{
    // exact gives sine and cosine by hand; measured computes them from radians.
    const auto exact = [](double degrees, double s, double c) { return Turn{degrees, s, c}; };
    const auto measured = [](double degrees) {
        const double r = degrees * std::numbers::pi / 180.0;
        return Turn{degrees, std::sin(r), std::cos(r)};
    };
    const Turn turns[] = {
        exact(90, 1, 0),
        exact(180, 0, -1),
        exact(-90, -1, 0),
        exact(450, 1, 0),
        exact(-720, 0, 1),
        exact(9.0e14, 0, 1),  // a whole number of turns, far out
        measured(7),
        measured(89.5),
        measured(-0.25),
        measured(90.00000000000001),  // a hair past a quarter turn
        measured(-269.99999999999994),
        measured(1.0e15 + 7),  // beyond the quick test: left to fmod
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.degrees);
        // Translation 3, 4, scale 2 across and 0.5 down; at 90 degrees this gives a = 0, b = 2, c
        // = -0.5, d = 0.
        const Matrix m = Matrix::of(3, 4, 2, 0.5, turn.degrees);
        EXPECT_EQ(m.a, turn.cos * 2);
        EXPECT_EQ(m.b, turn.sin * 2);
        EXPECT_EQ(m.c, -turn.sin * 0.5);
        EXPECT_EQ(m.d, turn.cos * 0.5);
        EXPECT_EQ(m.tx, 3);
        EXPECT_EQ(m.ty, 4);
    }
}
