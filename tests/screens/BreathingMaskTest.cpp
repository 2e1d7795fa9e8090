/*
 * Tests the BreathingMask helpers without a running screen. poseAt gives a height and two scales
 * from a rest height and a phase, and passes decides whether a frame rate meets a minimum. breathe
 * advances the phase by one step and applies the pose to a bitmap or a tile sprite, but only when
 * the rate passes. The tables pin the pose at the four quarter phases and the gate at its
 * boundaries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/display/Bitmap.h"
#include "platform/tiles/TileSprite.h"
#include "screens/BreathingMask.h"

namespace {

TEST(BreathingMaskTest, PoseAt_PhaseTable)
{
    constexpr double PI = std::numbers::pi;
    // The pose follows y = rest + 0.2 sin, scaleX = 1 + 0.009 cos and scaleY = 1 + 0.02 sin; at
    // π/2 this gives 100.2, 1.0 and 1.02.
    const struct
    {
        double sinidx;
        double y;
        double scaleX;
        double scaleY;
    } cases[] = {
        {0.0, 100.0, 1.009, 1.0},
        {PI / 2, 100.2, 1.0, 1.02},
        {PI, 100.0, 0.991, 1.0},
        {3 * PI / 2, 99.8, 1.0, 0.98},
    };
    for (const auto& c : cases) {
        const BreathingMask::Pose pose = BreathingMask::poseAt(100.0, c.sinidx);
        EXPECT_NEAR(pose.y, c.y, 1e-12) << c.sinidx;
        EXPECT_NEAR(pose.scaleX, c.scaleX, 1e-12) << c.sinidx;
        EXPECT_NEAR(pose.scaleY, c.scaleY, 1e-12) << c.sinidx;
    }
}

TEST(BreathingMaskTest, Passes_GateTable)
{
    // The gate passes when fps is at least minFps, so 50 fails against 51 and passes against 50.
    // NO_GATE passes even at zero frames a second.
    const struct
    {
        int fps;
        int minFps;
        bool passes;
    } cases[] = {
        {50, 51, false},
        {51, 51, true},
        {62, 51, true},
        {49, 50, false},
        {50, 50, true},
        {0, BreathingMask::NO_GATE, true},
        {1, BreathingMask::NO_GATE, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BreathingMask::passes(c.fps, c.minFps), c.passes) << c.fps << " vs " << c.minFps;
}

TEST(BreathingMaskTest, Breathe_FrameBelowGate_ChangesNothing)
{
    pf::display::Bitmap mask;
    mask.setY(7.0);
    double sinidx = 0.5;
    // A frame below the gate returns false and leaves the phase, the height and both scales
    // untouched.
    EXPECT_FALSE(BreathingMask::breathe(sinidx, 100.0, 50, 51, mask));
    EXPECT_EQ(sinidx, 0.5);
    EXPECT_EQ(mask.y(), 7.0);
    EXPECT_EQ(mask.scaleX(), 1.0);
    EXPECT_EQ(mask.scaleY(), 1.0);
}

TEST(BreathingMaskTest, Breathe_OneStepPerPassingFrame_PicturesAndTilesAlike)
{
    pf::display::Bitmap picture;
    picture.setX(33.0);
    pf::tiles::TileSprite tile("auto");
    double pictureIdx = 0.0;
    double tileIdx = 0.0;
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_TRUE(BreathingMask::breathe(pictureIdx, 40.0, 62, 51, picture));
        // Under NO_GATE a tile sprite breathes even at 10 frames a second.
        EXPECT_TRUE(BreathingMask::breathe(tileIdx, 40.0, 10, BreathingMask::NO_GATE, tile));
    }
    // Each passing frame adds 0.03, so three frames reach 0.09.
    const double phase = 3 * 0.03;
    EXPECT_NEAR(pictureIdx, phase, 1e-12);
    EXPECT_NEAR(tileIdx, phase, 1e-12);
    for (const auto& [y, scaleX, scaleY] : {std::tuple{picture.y(), picture.scaleX(), picture.scaleY()},
                                            std::tuple{tile.y(), tile.scaleX(), tile.scaleY()}}) {
        EXPECT_NEAR(y, 40.0 + 0.2 * std::sin(phase), 1e-12);
        EXPECT_NEAR(scaleX, 1.0 + 0.009 * std::cos(phase), 1e-12);
        EXPECT_NEAR(scaleY, 1.0 + 0.02 * std::sin(phase), 1e-12);
    }
    // Breathing never moves the mask sideways.
    EXPECT_EQ(picture.x(), 33.0);
}

TEST(BreathingMaskTest, Breathe_AboutTwoHundredAndNineFrames_MakeOneBreath)
{
    pf::display::Bitmap mask;
    double sinidx = 0.0;
    int frames = 0;
    double lowest = 1e9;
    double highest = -1e9;
    // 2π divided by 0.03 is about 209.4, so the loop stops after 210 frames, and the height spans
    // 0.4, that is 0.2 either side of rest.
    while (sinidx < 2 * std::numbers::pi) {
        BreathingMask::breathe(sinidx, 10.0, 60, 51, mask);
        lowest = std::min(lowest, mask.y());
        highest = std::max(highest, mask.y());
        ++frames;
    }
    EXPECT_EQ(frames, 210);
    EXPECT_NEAR(highest - lowest, 0.4, 1e-3);
}

}  // namespace
