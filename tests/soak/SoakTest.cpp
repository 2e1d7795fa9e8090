#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "app/App.h"
#include "app/Screens.h"
#include "tests/soak/LiveCensus.h"
#include "tests/support/GameHarness.h"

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

class Soak : public GameHarness {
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
            switchTo(targets[n % targets.size()], DWELLS[n % std::size(DWELLS)]);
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

    int switches = 0;
};

TEST_F(Soak, CountsComeBackAndTheHeapStaysFlatOverScreenSwitches)
{
    const double cpuStart = cpuSeconds();
    startAt(Screens::get().startGame, {.draw = false});
    const LiveCensus start = LiveCensus::take();
    // Every screen a few times, so that caches (text, sounds, pictures) are full.
    switchRound(static_cast<int>(screens().size()) * 3);
    const LiveCensus warm = restingCensus();

    const int round = longRun() ? 1000 : 24;
    switchRound(round);
    const LiveCensus end = restingCensus();

    std::cout << "switches " << switches << ", CPU " << cpuSeconds() - cpuStart << " s, peak "
              << peakKilobytes() / 1024 << " MB\nstart: display objects " << start.displayObjects << ", heap "
              << start.heapBytes << "\n";
    LiveCensus::printTable(std::cout, warm, end);
    EXPECT_TRUE(LiveCensus::countChanges(warm, end).empty())
        << testing::PrintToString(LiveCensus::countChanges(warm, end));
    EXPECT_LE(end.heapBytes - warm.heapBytes, HEAP_SLACK);
}

} // namespace
