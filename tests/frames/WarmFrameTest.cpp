#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/Com.h"
#include "app/Save.h"
#include "level/Chapter.h"
#include "screens/AppStateStartGame.h"
#include "tests/game/PlayFixture.h"
#include "tests/platform/CountingAllocations.h"
#include "tests/support/SolverReport.h"

namespace {

constexpr const char* QUEST = "chapters.chap";
// A quest level played halfway, with its clock running.
constexpr std::size_t MID_QUEST_LEVEL = 12;
constexpr double WARM_UP_SECONDS = 2.0;
constexpr int FRAMES_A_SECOND = 62;
// What SDL's software renderer may allocate in one frame: a few blits through a temporary
// surface, never one per picture or particle drawn.
constexpr long SYSTEM_PER_FRAME = 16;

// The real game drawn by the software renderer, as a player sees it.
class WarmFrames : public PlayFixture
{
protected:
    Options startOptions() const override { return {}; }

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
    App::instance->setState(AppStateStartGame::create);
    ASSERT_TRUE(runUntil(
        [this] {
            const AppStateStartGame* menu = screen<AppStateStartGame>();
            return menu != nullptr && std::holds_alternative<AppStateStartGame::WaitChoice>(menu->state);
        },
        10.0, "the start-game menu waiting for a choice"));
    expectAWarmSecondAllocatesNothing("start-game menu");
}

TEST_F(WarmFrames, PlayingMidLevelAllocatesNothingOfOurs)
{
    const SolverReport report = SolverReport::shipped();
    const SolverReport::Level level = report.levelsOf(QUEST).at(MID_QUEST_LEVEL - 1);
    const std::string keys = report.keys(QUEST, level.label, "medium");
    Chapter::use("chapters");
    Save::slot().curChapter = level.chapter;
    Save::slot().curLevel = level.level;
    setDifficulty(Com::MEDIUM, Save::slot().settings.visualMode);
    ASSERT_NO_FATAL_FAILURE(enterGame());
    ASSERT_NO_FATAL_FAILURE(reachPlay());
    for (std::size_t k = 0; k < keys.size() / 2; ++k)
        ASSERT_NO_FATAL_FAILURE(step(SolverReport::keyCode(keys[k])));
    expectAWarmSecondAllocatesNothing("playing mid-level");
}

}  // namespace
