/*
 * Checks the rules for setting up a level: how many masks it requires, how many seconds its
 * countdown gets, and which run mode the replay and bonus flags select. It also checks which
 * chapter, level and map each run mode plays, how fonts and bar positions follow the stage size,
 * and the level number and escape menu keys shown. Most tests call free functions with plain
 * values. The level choice tests load a two-chapter catalogue into Chapter's shared state and
 * clear it afterwards, so other tests never see it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Com.h"
#include "app/SaveSlot.h"
#include "game/LevelSetup.h"
#include "level/Chapter.h"

namespace {

// One row for requiredMasks: the level's own count if it has one, the grid's required count, the
// difficulty and the expected result.
struct MasksCase
{
    std::optional<std::int32_t> levelMasks;
    std::int32_t gridRequired;
    std::int32_t difficulty;
    std::int32_t expected;
};

TEST(LevelSetup, RequiredMasksComeFromTheLevelOrTheGridAndEasyLowersFourOrMore)
{
    // The level's count is used only when it is positive; otherwise the grid's count is used. On
    // EASY a count of 4 becomes 3, while 3 and 1 are kept. MEDIUM and HARD keep the value
    // unchanged.
    const MasksCase cases[] = {
        {std::nullopt, 0, Com::MEDIUM, 0},  // no count and no neutral cell: none to collect
        {0, 3, Com::MEDIUM, 3},             // 0 means the level does not fix it
        {-2, 2, Com::MEDIUM, 2},            // nor does a negative count
        {5, 9, Com::MEDIUM, 5},             // the level's own count wins over the grid's
        {4, 9, Com::EASY, 3},
        {3, 9, Com::EASY, 3},
        {1, 9, Com::EASY, 1},
        {4, 9, Com::MEDIUM, 4},
        {4, 9, Com::HARD, 4},
        {std::nullopt, 4, Com::EASY, 3},  // the grid's count is lowered too
        {std::nullopt, 7, Com::HARD, 7},
    };
    // value_or(-99) only prints an absent level count in a recognisable way in the failure
    // message.
    for (const MasksCase& c : cases)
        EXPECT_EQ(requiredMasks(c.levelMasks, c.gridRequired, c.difficulty), c.expected)
            << "masks " << c.levelMasks.value_or(-99) << ", grid " << c.gridRequired << ", difficulty " << c.difficulty;
}

// One row for levelSeconds. The expected value is the countdown in whole seconds, and 0 means no
// countdown.
struct SecondsCase
{
    std::optional<std::int32_t> levelTime;
    std::int32_t gridTime;
    bool pad;
    std::int32_t difficulty;
    bool bonus;
    std::int32_t expected;
};

TEST(LevelSetup, SecondsAreComputedInDoublesWithPadEasyAndBonusRules)
{
    // A positive level time is multiplied by 1.1 in doubles and rounded up. Because 50 x 1.1 and
    // 90 x 1.1 land just above 55 and 99, they give 56 and 100. Otherwise the grid's budget is
    // taken unchanged. With pad the value is then multiplied by 0.95 and rounded up again: 20
    // gives 22, then 20.9, then 21. EASY adds 4 after that, and a bonus run gives 0 whatever the
    // rest.
    const SecondsCase cases[] = {
        {20, 99, false, Com::MEDIUM, false, 22},           // 20 x 1.1 is exactly 22
        {50, 99, false, Com::MEDIUM, false, 56},           // 50 x 1.1 lies just above 55 in doubles
        {90, 99, false, Com::HARD, false, 100},            // and 90 x 1.1 just above 99
        {30, 99, false, Com::HARD, false, 33},             // while 30 x 1.1 is 33
        {20, 99, true, Com::MEDIUM, false, 21},            // ceil(22 x 0.95 = 20.9)
        {20, 99, true, Com::EASY, false, 25},              // 21 + 4
        {10, 99, true, Com::EASY, false, 15},              // ceil(11 x 0.95) = 11, + 4
        {0, 37, false, Com::MEDIUM, false, 37},            // no time of its own: the grid's budget
        {std::nullopt, 37, true, Com::MEDIUM, false, 36},  // ceil(35.15)
        {std::nullopt, 0, false, Com::EASY, false, 4},     // a grid without budget on EASY
        {-5, 12, false, Com::MEDIUM, false, 12},           // a negative time is no time
        {20, 99, true, Com::EASY, true, 0},                // a bonus run has no countdown
        {std::nullopt, 37, false, Com::MEDIUM, true, 0},
    };
    for (const SecondsCase& c : cases)
        EXPECT_EQ(levelSeconds(c.levelTime, c.gridTime, c.pad, c.difficulty, c.bonus), c.expected)
            << "time " << c.levelTime.value_or(-99) << ", grid " << c.gridTime << ", pad " << c.pad << ", difficulty "
            << c.difficulty << ", bonus " << c.bonus;
}

TEST(LevelSetup, ReplayIsToldApartBeforeTheBonusRun)
{
    // The first flag is the replay one and is tested first, so a run flagged as both replay and
    // bonus is a replay.
    EXPECT_EQ(runModeOf(true, true), RunMode::Replay);
    EXPECT_EQ(runModeOf(true, false), RunMode::Replay);
    EXPECT_EQ(runModeOf(false, true), RunMode::Bonus);
    EXPECT_EQ(runModeOf(false, false), RunMode::Quest);
}

// Builds a catalogue of two chapters with two levels each, so replay indices 0 to 3 are valid. It
// also places the save slot at chapter 2, level 1.
class LevelChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Chapter keeps its catalogue in static state, so it is cleared before loading and cleared
        // again in TearDown.
        Chapter::resetState();
        Chapter::setChapters("chapters", R"(<chapters>
  <chapter key="1" name="First"><levels>
    <level key="1">SS-red-red</level>
    <level key="2">SS-blue-blue</level>
  </levels></chapter>
  <chapter key="2" name="Second"><levels>
    <level key="1">SS-red-red</level>
    <level key="2">SS-NN-NN</level>
  </levels></chapter>
</chapters>)");
        slot.curChapter = 2;
        slot.curLevel = 1;
    }
    void TearDown() override { Chapter::resetState(); }

    SaveSlot slot;
};

TEST_F(LevelChoiceTest, EachRunModePlaysItsOwnLevel)
{
    struct Case
    {
        RunMode mode;
        std::int32_t levelIdx;
        bool shadow;
        std::int32_t chapter;
        std::int32_t level;
        pf::sys::NullableText mapName;
    };
    // Quest plays the slot's position and ignores the index. Replay counts levels across chapters
    // from 0, so index 3 is chapter 2, level 2. Bonus plays level 0 of chapter 1 and ignores the
    // index; it takes the rainbow map, or the shadow map once shadow is set.
    const Case cases[] = {
        {RunMode::Quest, 3, true, 2, 1, std::nullopt},    // the saved position; the index is not read
        {RunMode::Replay, 0, false, 1, 1, std::nullopt},  // the first level of the catalogue
        {RunMode::Replay, 3, false, 2, 2, std::nullopt},  // the fourth, across chapters
        {RunMode::Bonus, 3, false, 1, 0, "rainbow"},      // level 0 of the first chapter
        {RunMode::Bonus, -1, true, 1, 0, "shadow"},       // once the rainbow labyrinth is won
    };
    for (const Case& c : cases) {
        const LevelChoice choice = chooseLevel(c.mode, c.levelIdx, slot, c.shadow);
        EXPECT_EQ(choice.chapter, c.chapter) << static_cast<int>(c.mode) << " " << c.levelIdx;
        EXPECT_EQ(choice.level, c.level) << static_cast<int>(c.mode) << " " << c.levelIdx;
        EXPECT_EQ(choice.mapName, c.mapName) << static_cast<int>(c.mode) << " " << c.levelIdx;
    }
}

TEST_F(LevelChoiceTest, ReplayIndexOutsideTheCatalogueIsRefused)
{
    // An index below 0 or at or past the four catalogue levels throws; it is not clamped.
    for (const std::int32_t idx : {-1, 4, 1000})
        EXPECT_THROW(chooseLevel(RunMode::Replay, idx, slot, false), std::exception) << idx;
}

TEST(LevelSetup, LayoutFollowsTheStageSize)
{
    struct Case
    {
        double width;
        double height;
        std::string big;
        std::string small;
        double stepsY;  // for a bar 30 high
        double timerY;  // for a colour bar at 700
    };
    // Only the 1301-wide stage gets the full-resolution big font, and only the 700-high stage gets
    // the low-resolution small font. For a 30-high bar, the steps bar sits 105 above the bottom at
    // height 700 (595) and 125 above it at the other heights, for example 800 gives 675. timerY
    // gives 700 for every height except 700, where it gives 720.
    const Case cases[] = {
        {1280, 800, "assets/fonts/ubuntu_big_lowres", "assets/fonts/ubuntip", 675, 700},
        {1280, 700, "assets/fonts/ubuntu_big_lowres", "assets/fonts/ubuntip_lowres", 595, 720},
        {1300, 701, "assets/fonts/ubuntu_big_lowres", "assets/fonts/ubuntip", 576, 700},
        {1301, 1000, "assets/fonts/ubuntu_big", "assets/fonts/ubuntip", 875, 700},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bigFontName(c.width), c.big) << c.width;
        EXPECT_EQ(smallFontName(c.height), c.small) << c.height;
        EXPECT_DOUBLE_EQ(stepsBarY(c.height, 30), c.stepsY) << c.height;
        EXPECT_DOUBLE_EQ(timerY(700, c.height), c.timerY) << c.height;
    }
}

TEST(LevelSetup, LevelNumberIsTheReplayIndexOrTheNextLevelToWin)
{
    // In a replay the number is the index plus one. Otherwise it is the last argument plus one and
    // the index is ignored, so (false, 7, 5) gives 6 and (false, -1, 0) gives 1.
    EXPECT_EQ(levelNumberText(true, 0, 12), "1");
    EXPECT_EQ(levelNumberText(true, 7, 12), "8");
    EXPECT_EQ(levelNumberText(false, 7, 5), "6");
    EXPECT_EQ(levelNumberText(false, -1, 0), "1");
}

TEST(LevelSetup, EscapeMenuSecondEntryDependsOnTheRunMode)
{
    // Only the middle key differs: a bonus run offers abandon where a quest run offers back.
    const std::array<std::string, 3> quest = {"escape_continue", "escape_back", "escape_quit"};
    const std::array<std::string, 3> bonus = {"escape_continue", "escape_abandon", "escape_quit"};
    EXPECT_EQ(escapeMenuKeys(false), quest);
    EXPECT_EQ(escapeMenuKeys(true), bonus);
}

}  // namespace
