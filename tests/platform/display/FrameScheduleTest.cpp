#include "platform/display/FrameSchedule.h"

#include <gtest/gtest.h>

#include <vector>

using pf::display::FrameSchedule;

TEST(FrameSchedule, FramesFallOnWholeTicksOfTheRate)
{
    const struct
    {
        double now;  // seconds after the start
        int due;
    } steps[] = {
        {0.0, 1},                                       // frame 0 is due at the start
        {0.005, 0},     {1.0 / 62, 1},                  // exactly on tick 1
        {1.5 / 62, 0},  {1.99 / 62, 0}, {3.0 / 62, 2},  // ticks 2 and 3: the late loop catches up
        {10.0 / 62, 4},                                 // 7 missed, at most 4 run, the rest dropped
        {10.5 / 62, 0}, {11.0 / 62, 1},
    };
    const double start = 1e6;
    FrameSchedule schedule(62.0, start, 4);
    for (const auto& s : steps)
        EXPECT_EQ(schedule.due(start + s.now), s.due) << "at " << s.now * 62 << " ticks";
}

TEST(FrameSchedule, NextDueIsTheTickAfterTheLastFrameRun)
{
    FrameSchedule schedule(62.0, 100.0);
    EXPECT_DOUBLE_EQ(schedule.nextDue(), 100.0);
    schedule.due(100.0);
    EXPECT_DOUBLE_EQ(schedule.nextDue(), 100.0 + 1.0 / 62);
    schedule.due(100.0 + 5.2 / 62);
    EXPECT_DOUBLE_EQ(schedule.nextDue(), 100.0 + 6.0 / 62);
}

TEST(FrameSchedule, OneSecondHoldsTheRatesFramesWhateverTheLoopSpeed)
{
    // A loop waking every 1/144 s (a fast display) and one every 1/50 s (a slow one).
    for (const double wake : {1.0 / 144, 1.0 / 50, 1.0 / 62}) {
        FrameSchedule schedule(62.0, 0.0);
        int frames = 0;
        for (double t = 0.0; t < 1.0; t += wake)
            frames += schedule.due(t);
        EXPECT_NEAR(frames, 62, 1) << "waking every " << wake;
    }
}

TEST(FrameSchedule, NothingIsDueBeforeTheStart)
{
    FrameSchedule schedule(62.0, 50.0);
    EXPECT_EQ(schedule.due(49.0), 0);
    EXPECT_EQ(schedule.due(50.0), 1);
}
