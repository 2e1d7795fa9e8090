/*
 * Checks stereoGains, which maps a volume and a pan to left and right gains from 0 to 255, against
 * a table. The table covers centre, hard sides, partial pans, clamping and NaN inputs.
 */
#include "platform/media/SoundTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pf::media {
namespace {

struct GainCase
{
    double volume;
    double pan;
    StereoGains expected;
    friend void PrintTo(const GainCase& c, std::ostream* os) { *os << "volume " << c.volume << " pan " << c.pan; }
};

class StereoGainsTest : public testing::TestWithParam<GainCase>
{};

TEST_P(StereoGainsTest, MapsVolumeAndPanToMixerGains)
{
    const GainCase& c = GetParam();
    // The braces build the argument from the volume and the pan.
    const StereoGains gains = stereoGains({c.volume, c.pan});
    // The gains are whole numbers, so exact equality is used.
    EXPECT_EQ(gains.left, c.expected.left);
    EXPECT_EQ(gains.right, c.expected.right);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// For example, volume 0.5 gives 127.5, rounded to 128. Pan -0.5 at that volume halves the right
// side to 63.75, giving 64. Volume 0.1 gives 25.5, giving 26. A NaN volume gives silence, and a
// NaN pan is taken as centre.
INSTANTIATE_TEST_SUITE_P(Table, StereoGainsTest,
                         testing::Values(GainCase{1.0, 0.0, {255, 255}},  // centre keeps both sides whole
                                         GainCase{0.5, 0.0, {128, 128}}, GainCase{0.0, 0.0, {0, 0}},
                                         GainCase{1.0, -1.0, {255, 0}},   // left only
                                         GainCase{1.0, 1.0, {0, 255}},    // right only
                                         GainCase{1.0, 0.5, {128, 255}},  // the game's fade target pan
                                         GainCase{0.5, -0.5, {128, 64}}, GainCase{0.1, 0.0, {26, 26}},
                                         GainCase{2.0, 0.0, {255, 255}},  // volume above 1 is clamped
                                         GainCase{-0.5, 0.0, {0, 0}},
                                         GainCase{1.0, 3.0, {0, 255}},  // pan beyond a side is clamped
                                         GainCase{1.0, -3.0, {255, 0}}, GainCase{kNaN, 0.0, {0, 0}},
                                         GainCase{1.0, kNaN, {255, 255}}));

}  // namespace
}  // namespace pf::media
