/*
 * Pins each easing curve at a few points, within 1e-12, through one parameterised test over a
 * table of names, curves, positions and expected values. Every curve gives 0 at k 0 and 1 at k 1.
 * The inner values fit k² for quad in, 1 − (1 − k)² for quad out, k⁴ for quart in, 1 − cos(kπ/2)
 * for sine in and 1 − 2^(−10k) for expo out.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pf::tween;

namespace {

struct EasingCase
{
    const char* name;
    Ease ease;
    // k is the position along the tween, from 0 at the start to 1 at the end.
    double k;
    double expected;
};

class Easing : public ::testing::TestWithParam<EasingCase>
{};

}  // namespace

TEST_P(Easing, GivesItsCurveAtThisPoint)
{
    const EasingCase& c = GetParam();
    EXPECT_NEAR(c.ease(c.k), c.expected, 1e-12) << c.name << " at " << c.k;
}

// Quad in-out is 2k² up to the middle, so 0.25 gives 0.125, mirrored to 0.875 at 0.75. Sine in at
// 2/3 is 1 − cos(π/3) = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Curves, Easing,
    ::testing::Values(
        EasingCase{"Expo out", Expo::easeOut, 0.0, 0.0}, EasingCase{"Expo out", Expo::easeOut, 0.1, 0.5},
        EasingCase{"Expo out", Expo::easeOut, 0.5, 1.0 - 1.0 / 32.0}, EasingCase{"Expo out", Expo::easeOut, 1.0, 1.0},
        EasingCase{"Quad in", Quad::easeIn, 0.0, 0.0}, EasingCase{"Quad in", Quad::easeIn, 0.25, 0.0625},
        EasingCase{"Quad in", Quad::easeIn, 0.5, 0.25}, EasingCase{"Quad in", Quad::easeIn, 1.0, 1.0},
        EasingCase{"Quad out", Quad::easeOut, 0.0, 0.0}, EasingCase{"Quad out", Quad::easeOut, 0.25, 0.4375},
        EasingCase{"Quad out", Quad::easeOut, 0.5, 0.75}, EasingCase{"Quad out", Quad::easeOut, 1.0, 1.0},
        EasingCase{"Quad in-out", Quad::easeInOut, 0.0, 0.0}, EasingCase{"Quad in-out", Quad::easeInOut, 0.25, 0.125},
        EasingCase{"Quad in-out", Quad::easeInOut, 0.5, 0.5}, EasingCase{"Quad in-out", Quad::easeInOut, 0.75, 0.875},
        EasingCase{"Quad in-out", Quad::easeInOut, 1.0, 1.0}, EasingCase{"Quart in", Quart::easeIn, 0.0, 0.0},
        EasingCase{"Quart in", Quart::easeIn, 0.5, 0.0625}, EasingCase{"Quart in", Quart::easeIn, 0.75, 0.31640625},
        EasingCase{"Quart in", Quart::easeIn, 1.0, 1.0}, EasingCase{"Sine in", Sine::easeIn, 0.0, 0.0},
        EasingCase{"Sine in", Sine::easeIn, 0.5, 1.0 - std::sqrt(0.5)},
        EasingCase{"Sine in", Sine::easeIn, 2.0 / 3.0, 0.5}, EasingCase{"Sine in", Sine::easeIn, 1.0, 1.0}));
