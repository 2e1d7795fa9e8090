#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "app/App.h"
#include "app/Key.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "game/AppStateGame.h"
#include "level/Chapter.h"
#include "platform/sys/Clock.h"
#include "tests/soak/LiveCensus.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SolverReport.h"

namespace {

// The heap may grow this much over a round: allocator slack, not a leak per switch.
constexpr std::int64_t HEAP_SLACK = 64 * 1024;

// How long a screen stays before the next switch, in frames, taken in turn: from a dispose
// right after init to one in the middle of the screen's own animations.
constexpr int DWELLS[] = {1, 2, 9, 40, 95};

// OM_SOAK=long runs the session whose figures the closing note gives; CI runs a short one.
bool longRun()
{
    const char* mode = std::getenv("OM_SOAK");
    return mode != nullptr && std::string(mode) == "long";
}

double cpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// How a level of the soak ends.
enum class Ending { Win, TimeOut, QuickExit, Wandering };
constexpr Ending ENDINGS[] = {Ending::Win, Ending::TimeOut, Ending::QuickExit, Ending::Wandering};

// A level the playing screen does not leave within this is stuck.
constexpr double LEVEL_LIMIT = 300.0;
// Random keys a wandering player presses before leaving through the escape menu.
constexpr int WANDERING_KEYS = 40;
// Seconds after the last key a player who waits for the countdown gives up.
constexpr double TIME_OUT_WAIT = 30.0;

class Soak : public GameHarness
{
protected:
    // Every screen a player can reach once the game is loaded.
    static std::vector<ScreenClass> screens()
    {
        const Screens& s = Screens::get();
        return {s.title, s.startGame, s.replay, s.gallery, s.credits, s.winGame, s.game, s.chooseLanguage};
    }

    // The records the harness keeps for tests grow with every screen and sound: not the game's.
    void forgetRecords()
    {
        sounds->clear();
        diagnostics->clear();
        if (App::instance != nullptr)
            App::instance->history.clear();
    }

    void switchTo(ScreenClass screenClass, int frames)
    {
        App::instance->setState(screenClass);
        for (int i = 0; i < frames && !ended(); ++i)
            frame();
        ASSERT_FALSE(ended()) << "the program ended during the soak";
        forgetRecords();
        ++switches;
    }

    void switchRound(int count)
    {
        const std::vector<ScreenClass> targets = screens();
        for (int i = 0; i < count; ++i) {
            const auto n = static_cast<std::size_t>(switches);
            ASSERT_NO_FATAL_FAILURE(switchTo(targets[n % targets.size()], DWELLS[n % std::size(DWELLS)]));
        }
    }

    // At rest on the start-game menu, every fade and effect of the last screen over.
    LiveCensus restingCensus()
    {
        switchTo(Screens::get().startGame, 1);
        advance(6.0);
        forgetRecords();
        return LiveCensus::take();
    }

    // The quest level at `index` of the solver's list, from the saved game the warm-up left, until
    // the playing screen hands over to another screen.
    void playLevel(std::size_t index, Ending ending)
    {
        const SolverReport::Level& level = quest[index % quest.size()];
        Save::slot() = savedAtWarm;
        Save::slot().curChapter = level.chapter;
        Save::slot().curLevel = level.level;
        Save::saveSettings();  // the playing screen reads the saved game
        Chapter::use("chapters");
        AppStateGame::playRainbow = false;
        AppStateGame::replay = false;
        AppStateGame::levelIdx = -1;
        const double startedAt = pf::sys::Clock::now();
        App::instance->setState(Screens::get().game);
        frame();
        const auto* playing = screen<AppStateGame>();
        ASSERT_NE(playing, nullptr) << diagnostics->text();

        std::string keys = report.keys("chapters.chap", level.label, "medium");
        if (ending == Ending::TimeOut)
            keys.pop_back();  // the last activation, on the start cell: the countdown runs out
        if (ending == Ending::Wandering) {
            keys.clear();
            for (int i = 0; i < WANDERING_KEYS; ++i)
                keys.push_back("LRUDA"[wander() % 5]);
        }
        if (ending == Ending::QuickExit)
            keys.clear();
        // A time-out needs a countdown: on a level without one, the player leaves after a while.
        const bool leaves = ending == Ending::QuickExit || ending == Ending::Wandering;
        double keysDoneAt = keys.empty() ? startedAt : -1.0;
        bool leaving = false;
        while (App::instance->state.get() == playing) {
            const double now = pf::sys::Clock::now();
            ASSERT_LT(now - startedAt, LEVEL_LIMIT)
                << "level " << level.label << " is stuck in state " << playing->state.index() << " with keys '" << keys
                << "' left, keypressed " << playing->keypressed << ", steps " << playing->steps << "\n"
                << diagnostics->text();
            ASSERT_FALSE(ended()) << "the program ended in level " << level.label;
            const AppStateGame& game = *playing;
            const bool takesKeys = game.initDone && !game.keypressed;
            const bool choosing =
                takesKeys && game.state.is<AppStateGame::ChooseMove>() && !game.currentlyPlayingAction;
            if (takesKeys && game.state.is<AppStateGame::WaitText>()) {
                press(Key::ENTER);
            } else if (choosing && !game.timeUp && !keys.empty()) {
                press(SolverReport::keyCode(keys.front()));
                keys.erase(keys.begin());
                if (keys.empty())
                    keysDoneAt = now;
            } else if (choosing && keys.empty() && !leaving && ending != Ending::Win &&
                       (leaves || now - keysDoneAt > TIME_OUT_WAIT)) {
                press(Key::ESCAPE);
                leaving = true;
            } else if (takesKeys && game.state.is<AppStateGame::WaitExitMenu>()) {
                press(Key::DOWN);  // from "continue" to "leave the level"
                press(Key::SPACE);
            } else {
                frame();
            }
        }
        lost += sounds->count("lose") > 0 ? 1 : 0;
        levelSeconds += pf::sys::Clock::now() - startedAt;
        ++levelsPlayed;
        forgetRecords();
    }

    // `count` switches, with a level after every `switchesPerLevel` of them, its ending taken in turn.
    void soakRound(int count, int switchesPerLevel)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_NO_FATAL_FAILURE(switchRound(1));
            if ((i + 1) % switchesPerLevel == 0) {
                ASSERT_NO_FATAL_FAILURE(playLevel(nextLevel, ENDINGS[nextLevel % std::size(ENDINGS)]));
                ++nextLevel;
            }
        }
    }

    const SolverReport report = SolverReport::shipped();
    const std::vector<SolverReport::Level> quest = report.levelsOf("chapters.chap");
    SaveSlot savedAtWarm;
    std::minstd_rand wander{7};
    int switches = 0;
    int levelsPlayed = 0;
    int lost = 0;  // levels that ended in a time-out or an ejection
    std::size_t nextLevel = 0;
    double levelSeconds = 0.0;
};

TEST_F(Soak, CountsComeBackAndTheHeapStaysFlatOverScreenSwitchesAndLevels)
{
    const double cpuStart = cpuSeconds();
    startAt(Screens::get().startGame, {.draw = false});
    savedAtWarm = Save::slot();
    const LiveCensus start = LiveCensus::take();
    const double clockStart = pf::sys::Clock::now();
    // Every screen a few times and every level of the round with every ending, so that caches
    // (text, sounds, pictures, level art) are full.
    const std::size_t warmLevels = longRun() ? quest.size() : std::size(ENDINGS);
    ASSERT_FALSE(quest.empty());
    ASSERT_NO_FATAL_FAILURE(switchRound(static_cast<int>(screens().size()) * 3));
    for (std::size_t i = 0; i < warmLevels; ++i)
        ASSERT_NO_FATAL_FAILURE(playLevel(i, ENDINGS[i % std::size(ENDINGS)]));
    const LiveCensus warm = restingCensus();
    const int warmSwitches = switches;
    const int warmLevelsPlayed = levelsPlayed;
    const double warmSeconds = pf::sys::Clock::now() - clockStart;

    levelSeconds = 0.0;
    lost = 0;
    if (longRun()) {
        // A thousand switches and an hour of levels: about one level every five switches.
        while (switches - warmSwitches < 1000 || levelSeconds < 3600.0)
            ASSERT_NO_FATAL_FAILURE(soakRound(5, 5));
    } else {
        ASSERT_NO_FATAL_FAILURE(soakRound(24, 12));
    }
    const LiveCensus end = restingCensus();

    std::cout << "warm-up: " << warmSwitches << " switches, " << warmLevelsPlayed << " levels, " << warmSeconds
              << " s of game time\nround: " << switches - warmSwitches << " switches, "
              << levelsPlayed - warmLevelsPlayed << " levels (" << levelSeconds << " s of game time in levels), "
              << pf::sys::Clock::now() - clockStart - warmSeconds << " s of game time in all, " << lost
              << " levels lost (time-out or ejection)\nCPU " << cpuSeconds() - cpuStart << " s, peak "
              << peakKilobytes() / 1024 << " MB\nat the start: display objects " << start.displayObjects
              << ", listeners " << start.listeners << ", heap " << start.heapBytes << "\n";
    LiveCensus::printTable(std::cout, warm, end);
    EXPECT_TRUE(LiveCensus::countChanges(warm, end).empty())
        << testing::PrintToString(LiveCensus::countChanges(warm, end));
    EXPECT_LE(end.heapBytes - warm.heapBytes, HEAP_SLACK);
}

}  // namespace
