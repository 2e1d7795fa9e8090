/*
 * Checks Clock, a clock shared by the whole process that can be swapped for a fake one.
 */
#include "platform/sys/Clock.h"

#include <gtest/gtest.h>

using pf::sys::Clock;

class ClockTest : public testing::Test
{
protected:
    // Brings back the real clock after each test so a fake clock does not carry into later tests.
    void TearDown() override { Clock::restore(); }
};

TEST_F(ClockTest, RealClockStartsFarUpAndNeverGoesBack)
{
    const double first = Clock::now();
    EXPECT_GE(first, Clock::START_OFFSET);
    EXPECT_GE(Clock::now(), first);
}

TEST_F(ClockTest, FakeClockMovesOnlyByAdvanceAndSleep)
{
    Clock::useFake(100.0);
    EXPECT_EQ(Clock::now(), 100.0);
    Clock::advance(0.25);
    EXPECT_EQ(Clock::now(), 100.25);
    Clock::sleep(1.5);
    EXPECT_EQ(Clock::now(), 101.75);
    // Negative and zero sleeps leave the fake clock where it was.
    Clock::sleep(-3.0);
    Clock::sleep(0.0);
    EXPECT_EQ(Clock::now(), 101.75);
}

TEST_F(ClockTest, RestoreReturnsToTheRealClock)
{
    Clock::useFake(5.0);
    Clock::restore();
    EXPECT_GE(Clock::now(), Clock::START_OFFSET);
    Clock::advance(10.0);  // no fake: nothing to move
    EXPECT_GE(Clock::now(), Clock::START_OFFSET);
}
