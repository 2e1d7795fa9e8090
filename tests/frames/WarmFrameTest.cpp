#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Com.h"
#include "tests/frames/RestingScenes.h"
#include "tests/platform/CountingAllocations.h"

namespace {

constexpr double WARM_UP_SECONDS = 2.0;
constexpr int FRAMES_A_SECOND = 62;
// What SDL's software renderer may allocate in one frame: a few blits through a temporary
// surface, never one per picture or particle drawn.
constexpr long SYSTEM_PER_FRAME = 16;

class WarmFrames : public RestingScenes
{
protected:
    // One second of frames once the screen has run a while: ours must allocate nothing, and
    // the system's libraries (SDL drawing the frame) at most SYSTEM_PER_FRAME in any frame.
    void expectAWarmSecondAllocatesNothing(const std::string& scene)
    {
        advance(WARM_UP_SECONDS);
        const std::string before = shownScreenName();
        counting::Allocations firstOfOurs;
        long ours = 0;
        long system = 0;
        long mostInAFrame = 0;
        std::string mostByLibrary = "none";
        for (int frame = 0; frame < FRAMES_A_SECOND; ++frame) {
            const counting::Allocations one = counting::allocationsOf([this] { this->frame(); });
            if (one.ours > 0 && ours == 0)
                firstOfOurs = one;
            ours += one.ours;
            system += one.system;
            if (one.system > mostInAFrame) {
                mostInAFrame = one.system;
                mostByLibrary = one.systemByLibrary();
            }
        }
        ASSERT_EQ(shownScreenName(), before) << "the screen changed while counting";
        std::printf(
            "%s: one second (62 frames) allocates %ld of ours, %ld in the system, at most %ld in a frame (%s)\n",
            scene.c_str(), ours, system, mostInAFrame, mostByLibrary.c_str());
        RecordProperty("system_allocations_per_second", std::to_string(system));
        EXPECT_EQ(ours, 0) << scene << ", first of ours:\n" << firstOfOurs.whereOursStarted();
        EXPECT_LE(mostInAFrame, SYSTEM_PER_FRAME) << scene << ": the system allocates in every frame";
    }
};

TEST_F(WarmFrames, StartGameMenuAllocatesNothingOfOurs)
{
    ASSERT_NO_FATAL_FAILURE(reachStartGameMenu());
    expectAWarmSecondAllocatesNothing("start-game menu");
}

TEST_F(WarmFrames, PlayingMidLevelAllocatesNothingOfOurs)
{
    ASSERT_NO_FATAL_FAILURE(playMidQuestLevelHalfway(Com::MEDIUM));
    expectAWarmSecondAllocatesNothing("playing mid-level");
}

}  // namespace
