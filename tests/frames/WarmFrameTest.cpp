#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/Com.h"
#include "app/Save.h"
#include "level/Chapter.h"
#include "screens/AppStateStartGame.h"
#include "tests/game/PlayScenario.h"
#include "tests/platform/CountingAllocations.h"
#include "tests/support/SolverReport.h"

namespace {

constexpr const char* QUEST = "chapters.chap";
// A quest level played halfway, with its clock running.
constexpr std::size_t MID_QUEST_LEVEL = 12;
constexpr double WARM_UP_SECONDS = 2.0;

// The real game drawn by the software renderer, as a player sees it.
class WarmFrames : public PlayScenario
{
protected:
    Options startOptions() const override { return {}; }

    // One second of frames once the screen has run a while: ours must allocate nothing. What
    // the system's libraries allocate meanwhile is printed and recorded, not judged.
    void expectAWarmSecondAllocatesNothing(const std::string& scene)
    {
        advance(WARM_UP_SECONDS);
        const std::string before = shownScreenName();
        const counting::Allocations second = counting::allocationsOf([this] { advance(1.0); });
        ASSERT_EQ(shownScreenName(), before) << "the screen changed while counting";
        std::printf("%s: one second (62 frames) allocates %ld of ours, %ld in the system (%s)\n", scene.c_str(),
                    second.ours, second.system, second.systemByLibrary().c_str());
        RecordProperty("system_allocations_per_second", std::to_string(second.system));
        EXPECT_EQ(second.ours, 0) << scene << ", first of ours:\n" << second.whereOursStarted();
    }
};

TEST_F(WarmFrames, StartGameMenuAllocatesNothingOfOurs)
{
    App::instance->setState(AppStateStartGame::create);
    ASSERT_TRUE(runUntil(
        [this] {
            const AppStateStartGame* menu = screen<AppStateStartGame>();
            return menu != nullptr && menu->state.kind == AppStateStartGame::States::Kind::WaitChoice;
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
