/*
 * Checks the level solver and its report from the outside: the countdown and mask formulas per
 * difficulty, the frame lengths of on-screen sequences, the best key string the solver finds on
 * small text levels, the reasons it gives for losses, and the text the report builds from a
 * chapter catalogue. Levels are written as cell codes separated by dashes, with line feeds between
 * rows. Each solver test builds a LevelSolver and calls solve or solveFrom at a chosen difficulty.
 * Expected frame counts are summed from the Timing functions rather than written as literals, so
 * they follow any change in a single duration.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "LevelSolver.h"
#include "SolveReport.h"
#include "SolveTiming.h"

namespace {

using levelsolve::Difficulty;
using levelsolve::LevelSolver;
using levelsolve::Solution;
using levelsolve::Timing;

// One row of the countdown table: the level's own time (which may be absent), the grid's time, the
// difficulty, and the seconds countdownSeconds must return.
struct CountdownCase
{
    const char* name;
    std::optional<std::int32_t> time;
    std::int32_t gridTime;
    Difficulty difficulty;
    std::int32_t seconds;
};

class CountdownTable : public testing::TestWithParam<CountdownCase>
{};

TEST_P(CountdownTable, Seconds)
{
    const CountdownCase& c = GetParam();
    EXPECT_EQ(levelsolve::countdownSeconds(c.time, c.gridTime, c.difficulty), c.seconds);
}

// Read together, the rows show four things. A zero time is treated like a missing one and falls
// back to the grid time. The grid time is taken as it is on medium, so 17 gives 17. Easy adds four
// seconds on either path, so 22 becomes 26 and 17 becomes 21.
INSTANTIATE_TEST_SUITE_P(
    Table, CountdownTable,
    testing::Values(CountdownCase{"TwentyUnitsAreTwentyTwoSeconds", 20, 99, Difficulty::Medium, 22},
                    CountdownCase{"FiftyUnitsRoundUpPastFiftyFive", 50, 99, Difficulty::Medium, 56},
                    CountdownCase{"EasyGivesFourMore", 20, 99, Difficulty::Easy, 26},
                    CountdownCase{"NoTimeTakesTheGrid", std::nullopt, 17, Difficulty::Medium, 17},
                    CountdownCase{"ZeroTimeTakesTheGrid", 0, 17, Difficulty::Easy, 21}),
    [](const testing::TestParamInfo<CountdownCase>& param) { return std::string(param.param.name); });

// Easy takes one mask off a count of four (giving 3) and off the grid's five (giving 4), but
// leaves three as it is. A missing or zero mask count falls back to the grid's figure.
TEST(RequiredMasks, EasyLowersFromFourAndMasksOverrideTheGrid)
{
    EXPECT_EQ(levelsolve::requiredMasks(4, 9, Difficulty::Easy), 3);
    EXPECT_EQ(levelsolve::requiredMasks(3, 9, Difficulty::Easy), 3);
    EXPECT_EQ(levelsolve::requiredMasks(4, 9, Difficulty::Medium), 4);
    EXPECT_EQ(levelsolve::requiredMasks(std::nullopt, 2, Difficulty::Medium), 2);
    EXPECT_EQ(levelsolve::requiredMasks(0, 5, Difficulty::Easy), 4);
}

TEST(Timing, DurationsOfTheScreenInFrames)
{
    // Both figures match 62 frames to the second: 2.0 gives 124, and 0.25 gives 15.5, which
    // becomes 16.
    EXPECT_EQ(levelsolve::framesOf(0.25), 16);
    EXPECT_EQ(levelsolve::framesOf(2.0), 124);
    EXPECT_EQ(Timing::move(), 32);
    EXPECT_EQ(Timing::flame(), 21);
    EXPECT_EQ(Timing::pause(), 310);
    // Every sequence waits longer than a plain move.
    for (const std::int32_t frames : {Timing::ironHold(), Timing::teleport(), Timing::backToStart()}) {
        EXPECT_GT(frames, Timing::move());
    }
}

// One solver fixture: a level text, the exact key string of the best answer, its step count, and
// the countdown frames it spends.
struct FixtureCase
{
    const char* name;
    std::string level;
    std::string keys;
    std::int32_t steps;
    std::int32_t countdownFrames;
};

class SolverFixture : public testing::TestWithParam<FixtureCase>
{};

TEST_P(SolverFixture, FindsTheBestAnswer)
{
    const FixtureCase& c = GetParam();
    // No level time and no third argument are given, and the last argument is off; SolverBonus
    // turns it on so the rainbow cell can end a level.
    const LevelSolver solver(c.level, std::nullopt, std::nullopt, false);
    const Solution solution = solver.solve(Difficulty::Medium);
    ASSERT_TRUE(solution.won) << solution.reason;
    // Keys, steps and frames are all compared exactly, so if two routes are equally good, the
    // solver must pick the one listed.
    EXPECT_EQ(solution.keys, c.keys);
    EXPECT_EQ(solution.steps, c.steps);
    EXPECT_EQ(solution.countdownFrames, c.countdownFrames);
    EXPECT_TRUE(solution.inTime());
}

// Namespace-scope copies that keep the fixture rows below short.
const std::int32_t move = Timing::move();
const std::int32_t notice = Timing::notice();

INSTANTIATE_TEST_SUITE_P(
    Table, SolverFixture,
    testing::Values(
        // Pair, then take the one neutral cell, which turns mean on the way
        // home.
        FixtureCase{"StraightLine", "SS - red - NN - red", "R A R R A L A L L A", 6,
                    1 + move + Timing::lastCollect() + move + move + notice},
        // Six cells of walk each way cost more than the teleports' flashes.
        FixtureCase{"TeleportShortcut",
                    "SS - TT - RO - RO - RO - RO - TT - red\n   -    -    -    "
                    "-    -    -    - red",
                    "R A R A D A U L A L A", 6, 0},
        // The bridge crumbles once left: go round by the teleports, come home
        // over it.
        FixtureCase{"BrokenBridgeCrossedLast", "SS - BB - red - NN\nNN -    - red -\nTT -    - TT  -",
                    "D D A U A U A R A L L L A", 8, 1 + move + Timing::lastCollect() + 3 * move + 2 * notice},
        // Two seconds held on the iron cell, in the first phase where nothing
        // counts.
        FixtureCase{"IronHoldsBeforeTheGathering", "SS - IR - red - red", "R R R A R A L L L L A", 6, 0}),
    [](const testing::TestParamInfo<FixtureCase>& param) { return std::string(param.param.name); });

// One loss case: the level, the level time to impose, and whether the solver should still report a
// win.
struct LossCase
{
    const char* name;
    std::string level;
    std::optional<std::int32_t> time;
    bool won;
};

class SolverLoss : public testing::TestWithParam<LossCase>
{};

// Every loss, won or not, must fail inTime and carry a non-empty reason.
TEST_P(SolverLoss, IsReportedWithItsReason)
{
    const LossCase& c = GetParam();
    const Solution solution = LevelSolver(c.level, c.time, std::nullopt, false).solve(Difficulty::Medium);
    EXPECT_EQ(solution.won, c.won);
    EXPECT_FALSE(solution.inTime());
    EXPECT_FALSE(solution.reason.empty());
}

// The first four levels cannot be completed at all. The last one has a route, but its one-unit
// countdown cannot cover the walk across twelve neutral cells, so it is won yet not in time.
INSTANTIATE_TEST_SUITE_P(
    Table, SolverLoss,
    testing::Values(LossCase{"ColourWithoutTwin", "SS - red - NN - blue - red - blue - green", std::nullopt, false},
                    LossCase{"PairBehindAWeirdCell", "SS - WW - red - red - NN", std::nullopt, false},
                    LossCase{"PairBehindAnAutoCell", "SS - AU - red - red - NN", std::nullopt, false},
                    LossCase{"BridgeNeededTwice", "SS - BB - red - red - NN", std::nullopt, false},
                    LossCase{"CountdownTooShort",
                             "SS - red - NN - NN - NN - NN - NN - NN - NN - NN "
                             "- NN - NN - NN - NN - red",
                             1, true}),
    [](const testing::TestParamInfo<LossCase>& param) { return std::string(param.param.name); });

// With two starts, the margin from solve must be no larger than the margin of either start solved
// alone through solveFrom, so the reported answer is the one for the least favourable start.
TEST(SolverStarts, TheWorstStartDecidesAndEachHasItsOwnBudget)
{
    const LevelSolver solver("SS - red - red - NN - NN - NN - NN - NN - NN - SS", std::nullopt, std::nullopt, false);
    ASSERT_EQ(solver.starts().size(), 2U);
    const Solution worst = solver.solve(Difficulty::Medium);
    for (const std::int32_t start : solver.starts()) {
        const Solution solution = solver.solveFrom(start, Difficulty::Medium);
        ASSERT_TRUE(solution.won);
        EXPECT_GE(solution.margin(), worst.margin());
    }
}

TEST(SolverPause, APauseCellHoldsTheCountdown)
{
    const std::string plain = "SS - red - red - NN - NN - NN - NN - RO";
    const std::string paused = "SS - red - red - NN - NN - NN - NN - PP";
    const Solution without = LevelSolver(plain, std::nullopt, 1, false).solve(Difficulty::Medium);
    const Solution with = LevelSolver(paused, std::nullopt, 1, false).solve(Difficulty::Medium);
    ASSERT_TRUE(without.won && with.won);
    // The two levels differ only in the last cell, RO against PP; the level with the pause cell
    // may not spend more countdown frames.
    EXPECT_LE(with.countdownFrames, without.countdownFrames);
}

// With the last argument on, the XX cell ends the level. The solution is not counted against a
// countdown, yet it still counts as in time.
TEST(SolverBonus, ARainbowCellWinsWithoutCountdown)
{
    const Solution solution =
        LevelSolver("SS - NN - red - XX", std::nullopt, std::nullopt, true).solve(Difficulty::Medium);
    ASSERT_TRUE(solution.won);
    EXPECT_EQ(solution.keys, "R R R A");
    EXPECT_FALSE(solution.counted);
    EXPECT_TRUE(solution.inTime());
}

// Level 2's one-unit time fails at both difficulties, so failures gives one line for easy and one
// for medium. Each line names the file, the chapter/level keys and the difficulty. Level 1 is the
// StraightLine fixture, so describe must list the same key string.
TEST(SolveReport, NamesEveryLevelThatFailsAndWhy)
{
    const std::string catalogue = R"(<chapters><chapter key="1" name="c"><levels>
<level key="1">SS - red - NN - red</level>
<level key="2" t="1">SS - red - NN - NN - NN - NN - NN - NN - NN - NN - NN - NN - NN - NN - red</level>
</levels></chapter></chapters>)";
    const auto levels = levelsolve::SolveReport::solveCatalogue(catalogue, false);
    ASSERT_EQ(levels.size(), 2U);
    EXPECT_EQ(levels[0].pairs, 1);
    EXPECT_EQ(levels[0].neutrals, 1);
    const auto failures = levelsolve::SolveReport::failures("fixture.chap", levels);
    ASSERT_EQ(failures.size(), 2U);
    EXPECT_NE(failures[0].find("fixture.chap level 1/2 easy: needs"), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("fixture.chap level 1/2 medium: needs"), std::string::npos) << failures[1];
    EXPECT_NE(levelsolve::SolveReport::describe("fixture.chap", levels).find("keys R A R R A L A L L A"),
              std::string::npos);
}

// The m and t attributes set masks and time. Easy lowers four masks to three, as requiredMasks
// does, and a single mask is written in the singular.
TEST(SolveReport, ShowsTheMasksAndTheSlackOfEachCountdown)
{
    const std::string catalogue = R"(<chapters><chapter key="1" name="c"><levels>
<level key="1" m="4" t="9">SS - red - NN - NN - NN - NN - red</level>
<level key="2" m="1" t="4">SS - red - NN - red</level>
<level key="3">red - SS - red</level>
</levels></chapter></chapters>)";
    const auto levels = levelsolve::SolveReport::solveCatalogue(catalogue, false);
    ASSERT_EQ(levels.size(), 3U);
    EXPECT_EQ(levels[0].medium.masks, 4);
    EXPECT_EQ(levels[0].easy.masks, 3);
    EXPECT_EQ(levels[1].medium.masks, 1);
    const std::string report = levelsolve::SolveReport::describe("fixture.chap", levels);
    // Formats the slack with two decimals, as the report is expected to, so the exact text can be
    // searched for.
    const auto slack = [](const Solution& solution) {
        char text[16];
        std::snprintf(text, sizeof text, "(slack %.2f)", solution.margin());
        return std::string(text);
    };
    for (const std::string& expected :
         {std::string("4 masks, countdown "), std::string("3 masks, countdown "), std::string("1 mask, countdown "),
          slack(levels[0].medium), slack(levels[0].easy), slack(levels[1].medium)}) {
        EXPECT_NE(report.find(expected), std::string::npos) << expected << " in\n" << report;
    }
    // A level without neutral cells has no countdown, so neither masks nor slack.
    const std::string untimed = report.substr(report.find("1/3:"));
    EXPECT_EQ(untimed.find("mask"), std::string::npos) << untimed;
    EXPECT_EQ(untimed.find("slack"), std::string::npos) << untimed;
}

}  // namespace
