/*
 * Checks the start-game rules drawn from a SaveSlot: which entries the row shows, the quest
 * suffix, the difficulty key, when help shows and how an entry label is joined. A last test checks
 * wrapIndex, which moves a cursor round a row of given length.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/SaveSlot.h"
#include "screens/AppStateStartGame.h"
#include "screens/RowIndex.h"

namespace {

// Writes each entry as its picture, then "(catalogue)" or "(catalogue,bonus)" when it launches a
// game, "*" for a quest and a space, giving rows such as "labyrinth(chapters)* back ".
std::string describe(const std::vector<StartGameEntry>& entries)
{
    std::string text;
    for (const StartGameEntry& entry : entries) {
        text += entry.picture;
        if (const auto* launch = std::get_if<AppStateStartGame::LaunchGame>(&entry.nextState))
            text += "(" + launch->catalogue + (launch->bonus ? ",bonus" : "") + ")";
        if (entry.quest)
            text += "*";
        text += " ";
    }
    return text;
}

TEST(StartGameRules, Entries_FollowTheSavedGame)
{
    struct Case
    {
        const char* name;
        std::int32_t levelCount;
        std::int32_t maskCount;
        bool access, rainbowDone, shadowDone;
        const char* row;
    };
    // Replay appears from two won levels and gallery from one mask. With access, labyrinth gives
    // way to rainbow, and to shadow once rainbow is won; with shadow also won, both bonus entries
    // stay even without access, while rainbow won without access keeps the plain labyrinth.
    const std::vector<Case> cases = {
        {"new player", 0, 0, false, false, false, "labyrinth(chapters)* back "},
        {"one level won", 1, 0, false, false, false, "labyrinth(chapters)* back "},
        {"two levels won", 2, 0, false, false, false, "labyrinth(chapters)* replay back "},
        {"a mask collected", 0, 1, false, false, false, "labyrinth(chapters)* gallery back "},
        {"rainbow open", 50, 3, true, false, false, "rainbow(rainbow,bonus) replay gallery back "},
        {"rainbow won", 50, 3, true, true, false, "shadow(shadow,bonus) replay gallery back "},
        {"both won", 50, 3, true, true, true, "shadow(shadow,bonus) rainbow(rainbow,bonus) replay gallery back "},
        {"both won, access lost", 50, 3, false, true, true,
         "shadow(shadow,bonus) rainbow(rainbow,bonus) replay gallery back "},
        {"rainbow won without access", 10, 0, false, true, false, "labyrinth(chapters)* replay back "},
    };
    for (const Case& c : cases) {
        SaveSlot slot;
        slot.levelCount = c.levelCount;
        slot.maskCount = c.maskCount;
        slot.rainbowLabyrinthAccess = c.access;
        slot.rainbowLabyrinthDone = c.rainbowDone;
        slot.shadowLabyrinthDone = c.shadowDone;
        EXPECT_EQ(describe(startGameEntries(slot)), c.row) << c.name;
    }
}

TEST(StartGameRules, QuestSuffix_NextLevelOfFiftyAndDifficulty)
{
    // Levels count from one, so 0 won reads "1 / 50" and 49 reads "50 / 50"; a missing difficulty
    // word prints "null".
    EXPECT_EQ(questSuffix(0, "Medium"), " 1 / 50\n(Medium)");
    EXPECT_EQ(questSuffix(49, "Hard"), " 50 / 50\n(Hard)");
    EXPECT_EQ(questSuffix(7, std::nullopt), " 8 / 50\n(null)");
}

TEST(StartGameRules, DifficultyKey_PerLevel)
{
    EXPECT_EQ(difficultyKey(0), "difficulty_easy");
    EXPECT_EQ(difficultyKey(1), "difficulty_medium");
    EXPECT_EQ(difficultyKey(2), "difficulty_hard");
    EXPECT_EQ(difficultyKey(3), "difficulty_null");
    EXPECT_EQ(difficultyKey(-1), "difficulty_null");
}

TEST(StartGameRules, Help_OnlyBeforeThreeLevelsAreWon)
{
    for (std::int32_t count : {0, 1, 2, 3, 4, 50}) {
        SaveSlot slot;
        slot.levelCount = count;
        EXPECT_EQ(showsStartGameHelp(slot), count < 3) << count;
    }
}

TEST(StartGameRules, EntryLabel_JoinsTextAndSuffix)
{
    // A missing text reads "null" and is still followed by the suffix.
    EXPECT_EQ(entryLabel(std::string("Back"), std::nullopt), "Back");
    EXPECT_EQ(entryLabel(std::string("Quest"), std::string(" 1 / 50\n(Easy)")), "Quest 1 / 50\n(Easy)");
    EXPECT_EQ(entryLabel(std::nullopt, std::nullopt), "null");
    EXPECT_EQ(entryLabel(std::nullopt, std::string(" 2 / 50")), "null 2 / 50");
}

TEST(RowIndex, WrapIndex_WrapsAtBothEnds)
{
    struct Case
    {
        std::int32_t index, step, length, expected;
    };
    // The step wraps at both ends, as 2+1 of 3 goes to 0 and 0-1 of 3 to 2; a length of 0 gives 0,
    // and the starts 5 and -1 in a row of 3 both land on 0.
    const std::vector<Case> cases = {
        {0, 1, 3, 1},  {1, 1, 3, 2}, {2, 1, 3, 0},  {0, -1, 3, 2}, {2, -1, 3, 1}, {0, 1, 2, 1}, {1, 1, 2, 0},
        {0, -1, 2, 1}, {0, 1, 1, 0}, {0, -1, 1, 0}, {0, 1, 0, 0},  {0, -1, 0, 0}, {5, 1, 3, 0}, {-1, -1, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapIndex(c.index, c.step, c.length), c.expected)
            << c.index << " step " << c.step << " of " << c.length;
}

}  // namespace
