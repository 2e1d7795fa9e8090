/*
 * Tests two stopwatches on a fake clock that starts at 1000 seconds: the static Elapsed, shared by
 * all callers, and ElapsedInstance, one per object. done() stores the time since start in soFar
 * and answers true only once soFar strictly exceeds maxtime, clearing started at that point. A
 * watch that was never started measures from zero, so it is done at once.
 */
#include "app/Elapsed.h"
#include "app/ElapsedInstance.h"

#include <gtest/gtest.h>

#include "platform/sys/Clock.h"

namespace {

class StopwatchTest : public ::testing::Test
{
protected:
    // Fixes the clock and resets Elapsed before each test, and resets it again afterwards, so
    // neither the static fields nor the fake clock leak between tests.
    void SetUp() override
    {
        pf::sys::Clock::useFake(1000.0);
        Elapsed::resetState();
    }
    void TearDown() override
    {
        Elapsed::resetState();
        pf::sys::Clock::restore();
    }
};

using ElapsedTest = StopwatchTest;
using ElapsedInstanceTest = StopwatchTest;

TEST_F(ElapsedTest, StartsIdle)
{
    EXPECT_FALSE(Elapsed::started);
    EXPECT_EQ(Elapsed::startTime, 0);
    EXPECT_EQ(Elapsed::maxtime, 0);
    EXPECT_EQ(Elapsed::soFar, 0);
}

TEST_F(ElapsedTest, Start_RecordsClockAndDuration)
{
    // start clears any leftover soFar and takes startTime from the clock.
    Elapsed::soFar = 9;
    Elapsed::start(0.1);
    EXPECT_TRUE(Elapsed::started);
    EXPECT_EQ(Elapsed::startTime, 1000.0);
    EXPECT_EQ(Elapsed::maxtime, 0.1);
    EXPECT_EQ(Elapsed::soFar, 0);
}

// At 0.05 seconds the watch is not done; at 0.15 it is. A later call still answers true and keeps
// updating soFar, to 0.25.
TEST_F(ElapsedTest, Done_AnswersTrueOnceDurationHasPassedAndKeepsAnswering)
{
    Elapsed::start(0.1);
    pf::sys::Clock::advance(0.05);
    EXPECT_FALSE(Elapsed::done());
    EXPECT_NEAR(Elapsed::soFar, 0.05, 1e-9);
    EXPECT_TRUE(Elapsed::started);

    pf::sys::Clock::advance(0.10);
    EXPECT_TRUE(Elapsed::done());
    EXPECT_NEAR(Elapsed::soFar, 0.15, 1e-9);
    EXPECT_FALSE(Elapsed::started);

    pf::sys::Clock::advance(0.10);
    EXPECT_TRUE(Elapsed::done());
    EXPECT_NEAR(Elapsed::soFar, 0.25, 1e-9);
}

// With duration 0 the watch is not done at the very start, because 0 > 0 is false, but one
// microsecond later it is. Exactly 0.5 seconds on a 0.5 duration is likewise not yet done.
TEST_F(ElapsedTest, Done_IsStrictlyGreater)
{
    Elapsed::start(0);
    EXPECT_FALSE(Elapsed::done());
    EXPECT_TRUE(Elapsed::started);
    pf::sys::Clock::advance(1e-6);
    EXPECT_TRUE(Elapsed::done());

    Elapsed::start(0.5);
    pf::sys::Clock::advance(0.5);
    EXPECT_FALSE(Elapsed::done());
}

TEST_F(ElapsedTest, NegativeDuration_IsStoredAndDoneAtOnce)
{
    // Negative durations are accepted, and any soFar of 0 or more exceeds -1.
    Elapsed::start(-1);
    EXPECT_EQ(Elapsed::maxtime, -1);
    EXPECT_TRUE(Elapsed::done());
}

// The second start overwrites both startTime (now 1003) and maxtime. 1.5 seconds later the watch
// is done, although the first 5-second run had not ended.
TEST_F(ElapsedTest, NewStart_ReplacesThePreviousUser)
{
    Elapsed::start(5);
    pf::sys::Clock::advance(3);
    Elapsed::start(1);
    EXPECT_EQ(Elapsed::maxtime, 1);
    EXPECT_EQ(Elapsed::startTime, 1003.0);
    pf::sys::Clock::advance(1.5);
    EXPECT_TRUE(Elapsed::done());
}

TEST_F(ElapsedTest, NeverStarted_IsDoneOnTheRunningClock)
{
    EXPECT_TRUE(Elapsed::done());
    EXPECT_EQ(Elapsed::soFar, 1000.0);
}

TEST_F(ElapsedTest, RealClock_NeverStartedIsDone)
{
    // On the real clock, now is above 1, so a watch never started with maxtime 0 reads as done.
    pf::sys::Clock::restore();
    EXPECT_GT(pf::sys::Clock::now(), 1.0);
    EXPECT_TRUE(Elapsed::done());
}

TEST_F(ElapsedInstanceTest, Constructor_StoresDurationOnly)
{
    const ElapsedInstance watch(0.21);
    EXPECT_EQ(watch.maxtime, 0.21);
    EXPECT_EQ(watch.soFar, 0);
    EXPECT_EQ(watch.startTime, 0);
    EXPECT_FALSE(watch.started);
}

TEST_F(ElapsedInstanceTest, Start_ReplacesDurationOnlyWhenPositive)
{
    struct Case
    {
        std::optional<double> given;
        double kept;
    };
    // start keeps the constructor's duration unless it is given a positive one; started and
    // startTime are set either way.
    const Case cases[] = {{std::nullopt, 0.21}, {0.0, 0.21}, {-1.0, 0.21}, {0.5, 0.5}};
    for (const Case& c : cases) {
        ElapsedInstance watch(0.21);
        watch.start(c.given);
        EXPECT_EQ(watch.maxtime, c.kept);
        EXPECT_TRUE(watch.started);
        EXPECT_EQ(watch.startTime, 1000.0);
    }
}

TEST_F(ElapsedInstanceTest, Reset_RestartsWithCurrentDuration)
{
    ElapsedInstance watch(0.21);
    watch.start(0.5);
    pf::sys::Clock::advance(0.6);
    EXPECT_TRUE(watch.done());
    EXPECT_FALSE(watch.started);

    // reset restarts with the last stored duration, 0.5, at the current clock time of 1000.6.
    watch.reset();
    EXPECT_EQ(watch.maxtime, 0.5);
    EXPECT_TRUE(watch.started);
    EXPECT_DOUBLE_EQ(watch.startTime, 1000.6);
    EXPECT_EQ(watch.soFar, 0);
    pf::sys::Clock::advance(0.4);
    EXPECT_FALSE(watch.done());
    EXPECT_NEAR(watch.soFar, 0.4, 1e-9);
}

// reset goes through the virtual start, so a subclass override is called once.
TEST_F(ElapsedInstanceTest, Reset_GoesThroughTheVirtualStart)
{
    struct CountingWatch : ElapsedInstance
    {
        using ElapsedInstance::ElapsedInstance;
        int starts = 0;
        void start(std::optional<double> duration) override
        {
            ++starts;
            ElapsedInstance::start(duration);
        }
    };
    CountingWatch watch(1);
    watch.reset();
    EXPECT_EQ(watch.starts, 1);
}

// The same strict rule applies: at exactly 0.25 seconds the watch is not done, and after it is
// done, further calls stay true.
TEST_F(ElapsedInstanceTest, Done_StrictlyGreaterAndRepeats)
{
    ElapsedInstance watch(0.25);
    watch.start();
    pf::sys::Clock::advance(0.25);
    EXPECT_FALSE(watch.done());
    EXPECT_TRUE(watch.started);
    pf::sys::Clock::advance(0.01);
    EXPECT_TRUE(watch.done());
    EXPECT_FALSE(watch.started);
    EXPECT_TRUE(watch.done());
}

TEST_F(ElapsedInstanceTest, NeverStarted_IsDone)
{
    ElapsedInstance watch(0.21);
    EXPECT_TRUE(watch.done());
    EXPECT_EQ(watch.soFar, 1000.0);
}

// Trace: a starts at 1000 with 1 second, Elapsed takes 10 seconds, and b starts at 1002 with 3
// seconds. At 1003.5, a has run 3.5 > 1, b has run 1.5 < 3, and Elapsed has run 3.5 < 10.
TEST_F(ElapsedInstanceTest, InstancesAreIndependentOfEachOtherAndOfElapsed)
{
    ElapsedInstance a(1);
    ElapsedInstance b(3);
    a.start();
    Elapsed::start(10);
    pf::sys::Clock::advance(2);
    b.start();
    pf::sys::Clock::advance(1.5);
    EXPECT_TRUE(a.done());
    EXPECT_FALSE(b.done());
    EXPECT_FALSE(Elapsed::done());
}

}  // namespace
