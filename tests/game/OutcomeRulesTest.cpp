/*
 * Tests the pure outcome rules: how a quest win counts and opens the bonus at fifty wins, the next
 * quest position in a chapter catalogue, reading a stored step record, the replay comparison, and
 * the screen table that maps each outcome, and an abandon, to the screen entered next. The screen
 * factories are distinct stubs that return null and are compared only as function pointers, so
 * each expected screen is identified by which stub it is. The ScreenTable fixture installs all
 * stubs with Screens::use before each test and resets the table after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Screens.h"
#include "game/OutcomeRules.h"
#include "platform/sys/Failure.h"

namespace {

// Never called; only its address matters, one stub per screen slot.
std::shared_ptr<AppState> gameScreen(App&)
{
    return nullptr;
}
std::shared_ptr<AppState> startScreen(App&)
{
    return nullptr;
}
std::shared_ptr<AppState> replayScreen(App&)
{
    return nullptr;
}
std::shared_ptr<AppState> winScreen(App&)
{
    return nullptr;
}
std::shared_ptr<AppState> titleScreen(App&)
{
    return nullptr;
}

// Makes a chapter whose levels carry only keys, in the given order; firstLevel is the first key,
// or -1 when there are none, and the levels list is engaged even when empty.
std::shared_ptr<ChapterRecord> chapterOf(std::int32_t key, std::vector<std::int32_t> levelKeys)
{
    auto chapter = std::make_shared<ChapterRecord>();
    chapter->key = key;
    chapter->firstLevel = levelKeys.empty() ? -1 : levelKeys.front();
    chapter->levels.emplace();
    for (std::int32_t levelKey : levelKeys) {
        auto level = std::make_shared<LevelRecord>();
        level->key = levelKey;
        chapter->levels->push_back(level);
    }
    return chapter;
}

TEST(OutcomeRules, QuestWinCountsAndOpensTheBonusAtFifty)
{
    struct Case
    {
        std::int32_t before;
        std::int32_t after;
        bool writesPosition;
        bool opensBonus;
    };
    // Cases around the threshold: 49 wins before gives the fiftieth win, the first that opens the
    // bonus; from 50 before, the win no longer writes the quest position while the bonus stays
    // open.
    const Case cases[] = {
        {0, 1, true, false},  {9, 10, true, false},  {48, 49, true, false},
        {49, 50, true, true}, {50, 51, false, true}, {51, 52, false, true},
    };
    for (const Case& c : cases) {
        const QuestWin win = questWin(c.before);
        EXPECT_EQ(win.levelCount, c.after);
        EXPECT_EQ(win.writesPosition, c.writesPosition) << c.before;
        EXPECT_EQ(win.opensBonus, c.opensBonus) << c.before;
    }
}

TEST(OutcomeRules, NextQuestPositionWithinAndAcrossChapters)
{
    const ChapterList catalogue{chapterOf(1, {1, 2, 3}), chapterOf(2, {1, 2}), chapterOf(3, {4, 5})};
    struct Case
    {
        std::size_t chapter;
        std::int32_t level;
        std::optional<std::int32_t> nextChapter;
        std::int32_t nextLevel;
    };
    // The first field is an index into the catalogue, the expected next chapter a key. Level 3 is
    // the last of chapter index 0, so the next is chapter 2's first level, 1; level 2 of index 1
    // moves to chapter 3's first level, 4.
    const Case cases[] = {
        {0, 1, 1, 2}, {0, 2, 1, 3}, {0, 3, 2, 1},
        {1, 2, 3, 4}, {2, 4, 3, 5}, {2, 5, std::nullopt, 0},  // the last level of the catalogue: no position, no -1
    };
    for (const Case& c : cases) {
        const auto next = nextQuestPosition(catalogue, *catalogue[c.chapter], c.level);
        if (!c.nextChapter) {
            EXPECT_EQ(next.has_value(), false);
            continue;
        }
        ASSERT_TRUE(next.has_value()) << c.chapter << "/" << c.level;
        EXPECT_EQ(next->chapter, *c.nextChapter);
        EXPECT_EQ(next->level, c.nextLevel);
    }
}

TEST(OutcomeRules, NextQuestPositionNeverGivesMinusOne)
{
    // Keys out of document order: the level after 3 in the list is none, though 3
    // is not the largest.
    const ChapterList odd{chapterOf(1, {1, 5, 3}), chapterOf(2, {})};
    EXPECT_EQ(nextQuestPosition(odd, *odd[0], 3).has_value(), false);
    // A next chapter without levels has no first level to go to.
    EXPECT_EQ(nextQuestPosition(odd, *odd[0], 5).has_value(), false);
}

TEST(OutcomeRules, StoredRecordReadsZeroOutsideTheList)
{
    // Index 2 lies past the end and -1 before the start; both, like an empty list, read as 0.
    const std::vector<std::int32_t> record{40, 12};
    EXPECT_EQ(storedRecord(record, 0), 40);
    EXPECT_EQ(storedRecord(record, 1), 12);
    EXPECT_EQ(storedRecord(record, 2), 0);
    EXPECT_EQ(storedRecord(record, -1), 0);
    EXPECT_EQ(storedRecord({}, 0), 0);
}

TEST(OutcomeRules, ReplayComparesWithTheStoredCount)
{
    struct Case
    {
        std::int32_t stored;
        std::int32_t steps;
        ReplayResult result;
        std::int32_t n;
        const char* key;
    };
    // n is the distance between the stored count and the steps taken: 40 against 35 is 5 better,
    // 40 against 47 is 7 worse; a stored 0 makes any positive count worse by the whole count, here
    // 12.
    const Case cases[] = {
        {40, 35, ReplayResult::Better, 5, "performance_better"},
        {40, 40, ReplayResult::Same, 0, "performance_same"},
        {40, 47, ReplayResult::Worse, 7, "performance_worse"},
        {0, 12, ReplayResult::Worse, 12, "performance_worse"},
    };
    for (const Case& c : cases) {
        const ReplayOutcome outcome = replayOutcome(c.stored, c.steps);
        EXPECT_EQ(outcome.result, c.result) << c.steps;
        EXPECT_EQ(outcome.n, c.n) << c.steps;
        EXPECT_EQ(outcome.textKey, c.key);
    }
}

class ScreenTable : public testing::Test
{
protected:
    void SetUp() override
    {
        // A complete table; the test below replaces it with a partial one, which TearDown's reset
        // keeps from reaching later tests.
        Screens screens;
        screens.game = gameScreen;
        screens.startGame = startScreen;
        screens.replay = replayScreen;
        screens.winGame = winScreen;
        screens.title = titleScreen;
        Screens::use(screens);
    }
    void TearDown() override { Screens::resetState(); }
};

TEST_F(ScreenTable, EveryOutcomeHasItsScreen)
{
    // BonusOpened, RainbowWin and TimeOut lead to the start-game menu; QuestWin and Ejection lead
    // back to the playing screen.
    const std::pair<Outcome, ScreenClass> cases[] = {
        {Outcome::QuestWin, gameScreen},    {Outcome::BonusOpened, startScreen}, {Outcome::ReplayWin, replayScreen},
        {Outcome::RainbowWin, startScreen}, {Outcome::ShadowWin, winScreen},     {Outcome::TimeOut, startScreen},
        {Outcome::Ejection, gameScreen},
    };
    for (const auto& [outcome, screen] : cases)
        EXPECT_EQ(nextScreen(outcome), screen) << static_cast<int>(outcome);
}

TEST_F(ScreenTable, AScreenNotYetInTheTableIsStoodInForByTheStartGameMenu)
{
    // Only the start-game slot is filled, so outcomes whose screen is missing, and an abandon
    // without a mask, fall back to it.
    Screens partial;
    partial.startGame = startScreen;
    Screens::use(partial);
    EXPECT_EQ(nextScreen(Outcome::ReplayWin), startScreen);
    EXPECT_EQ(nextScreen(Outcome::ShadowWin), startScreen);
    EXPECT_EQ(abandonScreen(false), startScreen);

    // With an empty table even the fallback is missing, so nextScreen throws pf::Failure.
    Screens::use(Screens{});
    EXPECT_THROW(nextScreen(Outcome::TimeOut), pf::Failure);
}

TEST_F(ScreenTable, AbandonLeadsToTheTitleUntilAMaskIsCollected)
{
    EXPECT_EQ(abandonScreen(false), titleScreen);
    EXPECT_EQ(abandonScreen(true), startScreen);
}

}  // namespace
