#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "app/FrameRing.h"

namespace {

// `stamps` frames stamped first, first + step, ..., then one more at `now`.
struct RingCase
{
    int stamps;
    double first;
    double step;
    double now;
    std::int32_t fps;
};

void PrintTo(const RingCase& c, std::ostream* out)
{
    *out << c.stamps << " stamps from " << c.first << " by " << c.step << ", now " << c.now;
}

class FrameRingCount : public ::testing::TestWithParam<RingCase>
{};

TEST_P(FrameRingCount, CountsTheFramesOfTheLastSecond)
{
    const RingCase c = GetParam();
    FrameRing ring;
    for (int k = 0; k < c.stamps; ++k)
        ring.countFrame(c.first + k * c.step);
    EXPECT_EQ(ring.countFrame(c.now), c.fps);
    EXPECT_EQ(ring.size(), static_cast<std::size_t>(c.fps));
}

// Steps of 1/64 and 1/2048 s keep the stamps exact.
INSTANTIATE_TEST_SUITE_P(Stamps, FrameRingCount,
                         ::testing::Values(RingCase{0, 0.0, 0.0, 5.0, 1},
                                           // a stamp exactly one second old still counts
                                           RingCase{4, 0.0, 0.25, 1.0, 5}, RingCase{4, 0.0, 0.25, 1.125, 4},
                                           RingCase{2, 0.0, 0.5, 9.0, 1},
                                           // around the ring a few times: stamps 2936..2999 and now
                                           RingCase{3000, 0.0, 1.0 / 64, 3000.0 / 64, 65},
                                           // full: the latest 1,024 count
                                           RingCase{2000, 5.0, 0.0, 5.0, 1024},
                                           RingCase{5000, 0.0, 1.0 / 2048, 5000.0 / 2048, 1024},
                                           // full, then a frame after a pause
                                           RingCase{2000, 5.0, 0.0, 6.5, 1}));

TEST(FrameRing, ClearForgetsEveryStamp)
{
    FrameRing ring;
    for (int k = 0; k < 1500; ++k)
        ring.countFrame(2.0);
    ring.clear();
    EXPECT_EQ(ring.size(), 0u);
    EXPECT_EQ(ring.countFrame(2.0), 1);
}

}  // namespace
