#include <gtest/gtest.h>

#include <memory>

#include "app/App.h"
#include "game/LevelTimer.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Clock.h"
#include "tests/game/PlayFixture.h"

namespace {

class LevelTimerTest : public PlayFixture
{
protected:
    // Frames of the bar alone at `fps`, `seconds` long.
    static void run(LevelTimer& timer, double seconds, double fps = 60.0)
    {
        App::TMOD = 60.0 / fps;
        const int frames = static_cast<int>(seconds * fps + 0.5);
        for (int i = 0; i < frames; ++i) {
            pf::sys::Clock::advance(1.0 / fps);
            timer.update();
        }
    }

    static double maskWidth(const LevelTimer& timer) { return timer.blackmask->scaleX(); }
};

TEST_F(LevelTimerTest, ScaleCoeffCoversTheBorderInTheGivenSeconds)
{
    EXPECT_DOUBLE_EQ(timerScaleCoeff(600, 12), 600.0 / 12 / 60);
    EXPECT_DOUBLE_EQ(timerScaleCoeff(600, 0), 0.0);
    EXPECT_DOUBLE_EQ(timerScaleCoeff(600, -3), 0.0);

    LevelTimer timer(12);
    const double border = timer.blackborder->width();
    ASSERT_GT(border, 0);
    EXPECT_DOUBLE_EQ(timer.scaleCoeff, border / 12 / 60);
    EXPECT_FALSE(timer.started);
    // The mask starts with no width at the border's right edge.
    EXPECT_DOUBLE_EQ(timer.blackmask->x(), timer.blackborder->x() + border);
}

TEST_F(LevelTimerTest, CountsWholeSecondsOnTheClockWhateverTheFrameRate)
{
    for (const double fps : {60.0, 30.0}) {
        SCOPED_TRACE(fps);
        LevelTimer timer(12);
        const double border = timer.blackborder->width();
        timer.start();
        run(timer, 1.0, fps);
        EXPECT_NEAR(maskWidth(timer), border / 12, border / 12 * 0.1);
        EXPECT_DOUBLE_EQ(timer.blackmask->x() + maskWidth(timer), timer.blackborder->x() + border);
        EXPECT_DOUBLE_EQ(timer.flameLayer->x(), timer.blackmask->x() + 3);
        run(timer, 10.5, fps);
        EXPECT_FALSE(timer.done);
        EXPECT_TRUE(timer.started);
        run(timer, 1.0, fps);
        EXPECT_TRUE(timer.done);
        EXPECT_FALSE(timer.started);
        EXPECT_NEAR(maskWidth(timer), border, border * 0.05);
        // The rainbow and the flame go; the borders and the mask stay.
        EXPECT_DOUBLE_EQ(timer.back->alpha(), 0.0);
        EXPECT_DOUBLE_EQ(timer.flameLayer->alpha(), 0.0);
        EXPECT_EQ(timer.currentFlame, nullptr);
        EXPECT_DOUBLE_EQ(timer.whiteborder->alpha(), 1.0);
    }
}

TEST_F(LevelTimerTest, StopResumeAndPauseHoldTheCount)
{
    LevelTimer timer(10);
    timer.resume();  // before start: nothing
    EXPECT_FALSE(timer.started);
    timer.start();
    run(timer, 2.5);
    EXPECT_EQ(timer.doneSoFar, 2);
    timer.stop();
    const double width = maskWidth(timer);
    run(timer, 3.0);
    EXPECT_EQ(timer.doneSoFar, 2);
    EXPECT_DOUBLE_EQ(maskWidth(timer), width);
    timer.resume();
    // The second under way when stopped goes on from its half: the time stopped is not counted.
    run(timer, 0.4);
    EXPECT_EQ(timer.doneSoFar, 2);
    run(timer, 0.2);
    EXPECT_EQ(timer.doneSoFar, 3);

    run(timer, 0.5);
    timer.makePause();
    EXPECT_FALSE(timer.started);
    ASSERT_NE(timer.pause, nullptr);
    run(timer, LevelTimer::PAUSE - 0.1);
    EXPECT_EQ(timer.doneSoFar, 3);
    EXPECT_FALSE(timer.started);
    run(timer, 0.2);
    EXPECT_TRUE(timer.started);
    EXPECT_EQ(timer.pause, nullptr);
    // Nor is the time of a pause.
    run(timer, 0.3);
    EXPECT_EQ(timer.doneSoFar, 3);
    run(timer, 0.3);
    EXPECT_EQ(timer.doneSoFar, 4);

    // A pause dropped (the escape menu) leaves the bar still until resumed.
    timer.makePause();
    timer.dropPause();
    run(timer, LevelTimer::PAUSE + 1);
    EXPECT_FALSE(timer.started);
}

TEST_F(LevelTimerTest, ZeroSecondsNeverGrowsAndEndsAtOnce)
{
    LevelTimer timer(0);
    EXPECT_DOUBLE_EQ(timer.scaleCoeff, 0.0);
    timer.start();
    run(timer, 0.1);
    EXPECT_TRUE(timer.done);
    EXPECT_DOUBLE_EQ(maskWidth(timer), 0.0);
}

}  // namespace
