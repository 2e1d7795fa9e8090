/*
 * Exercises Lib, the static entry point that records package details, opens a stage with its root
 * clip and runs the frame loop. Each test starts and ends with Lib::reset so no stage, root clip
 * or package record leaks between tests, and TearDown also restores the real clock after tests
 * that fake it. createHeadless builds a stage and calls the ready callback before returning;
 * create runs frames until Lib::close and removes the window before it returns, even when a frame
 * throws. Mouse visibility is checked against SDL's own cursor state.
 */
#include "platform/display/Lib.h"
#include "platform/display/Event.h"
#include "platform/display/Mouse.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Failure.h"

#include <SDL_events.h>
#include <SDL_hints.h>
#include <SDL_mouse.h>
#include <gtest/gtest.h>

using pf::display::Event;
using pf::display::Lib;
using pf::display::Stage;
using pf::sys::Clock;

namespace {

class LibFixture : public ::testing::Test
{
protected:
    // The override priority keeps an environment setting from choosing a real video driver, so
    // create opens its window on SDL's dummy driver.
    void SetUp() override
    {
        // The windowed path too must stay off the screen in tests.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // Reset before as well as after, so a test that failed midway cannot leave a stage behind
        // for the next.
        Lib::reset();
    }
    void TearDown() override
    {
        Lib::reset();
        // Undoes any Clock::useFake so later tests read the real clock.
        Clock::restore();
    }
};

}  // namespace

TEST_F(LibFixture, PackageIsRecorded)
{
    Lib::setPackage("QuarnVale", "ombrelune", "org.example.ombrelune", "1.0.3");
    EXPECT_EQ(Lib::package().company, "QuarnVale");
    EXPECT_EQ(Lib::package().file, "ombrelune");
    EXPECT_EQ(Lib::package().packageName, "org.example.ombrelune");
    EXPECT_EQ(Lib::package().version, "1.0.3");
    // reset empties the package record, as the check on company shows.
    Lib::reset();
    EXPECT_EQ(Lib::package().company, "");
}

TEST_F(LibFixture, StageReadyCallbackFindsTheRootClipOnTheStage)
{
    // Before any create call there is neither a stage nor a root clip.
    EXPECT_EQ(Lib::current(), nullptr);
    EXPECT_EQ(Lib::stage(), nullptr);
    bool called = false;
    Lib::createHeadless(
        [&] {
            called = true;
            // Inside the callback both already exist, the root clip is on the stage, and the stage
            // has the size, frame rate and colour passed below.
            ASSERT_NE(Lib::stage(), nullptr);
            ASSERT_NE(Lib::current(), nullptr);
            EXPECT_EQ(Lib::current()->stage(), Lib::stage());
            EXPECT_EQ(Lib::stage()->stageWidth(), 320);
            EXPECT_EQ(Lib::stage()->stageHeight(), 200);
            EXPECT_DOUBLE_EQ(Lib::stage()->frameRate(), 62.0);
            EXPECT_EQ(Lib::stage()->color(), 0x000000u);
        },
        320, 200, 62.0, 0x000000, "title");
    EXPECT_TRUE(called);
    // A second createHeadless while a stage exists throws.
    EXPECT_THROW(Lib::createHeadless(nullptr, 10, 10), pf::Failure);
    Lib::close();
    // close marks the stage closed but leaves it in place; only reset removes it.
    EXPECT_TRUE(Lib::stage()->isClosed());
    Lib::reset();
    EXPECT_EQ(Lib::stage(), nullptr);
    EXPECT_EQ(Lib::current(), nullptr);
}

TEST_F(LibFixture, CreateRunsSixtyTwoFramesPerSecondOfTheClockUntilClosed)
{
    // With a fake clock the frame loop's own waiting moves time on, so the two seconds below pass
    // without real delay; only differences from startedAt matter.
    Clock::useFake(5000.0);
    int frames = 0;
    double startedAt = 0.0;
    Lib::create(
        [&] {
            startedAt = Clock::now();
            Lib::current()->addEventListener(Event::ENTER_FRAME, [&](Event&) {
                ++frames;
                // The jump is 0.05 s, about three frames at 62 per second; the loop runs the
                // missed frames rather than dropping them, so the total still tracks the elapsed
                // time.
                if (frames == 20)
                    Clock::advance(0.05);  // a slow frame: the loop catches up
                // Closing at two seconds: frames at 0, 1/62, ..., 2 s give 2 * 62 + 1 = 125, and
                // the check allows one either way.
                if (Clock::now() - startedAt >= 2.0)
                    Lib::close();
            });
        },
        1280, 800, 62.0, 0, Lib::HARDWARE | Lib::VSYNC | Lib::HW_AA, "Quarnvale - Ombrelune");
    EXPECT_EQ(Lib::stage(), nullptr);  // the window is gone once create returns
    EXPECT_NEAR(frames, 2 * 62 + 1, 1);
}

TEST_F(LibFixture, WhatAFrameLetsEscapeLeavesCreateWithTheWindowClosed)
{
    Clock::useFake(10.0);
    // A Failure thrown by an ENTER_FRAME listener propagates out of create, and the stage is still
    // gone afterwards.
    EXPECT_THROW(Lib::create(
                     [] {
                         Lib::stage()->addEventListener(Event::ENTER_FRAME,
                                                        [](Event&) { throw pf::Failure("update failed"); });
                     },
                     64, 48, 62.0),
                 pf::Failure);
    EXPECT_EQ(Lib::stage(), nullptr);
}

TEST_F(LibFixture, MousePointerCanBeHiddenBeforeAndAfterTheWindowOpens)
{
    // Hiding before any window exists must carry over: the stage comes up with SDL's cursor
    // already disabled.
    pf::display::Mouse::hide();
    Lib::createHeadless(nullptr, 64, 48);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    pf::display::Mouse::show();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    pf::display::Mouse::hide();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // Shown again at the end so the cursor state does not carry into other tests.
    pf::display::Mouse::show();
}
