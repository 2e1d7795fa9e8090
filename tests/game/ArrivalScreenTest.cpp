/*
 * Plays short levels through PlayFixture and checks what each arrival shows and keeps: its notice,
 * help line, sounds, end cell, step count, gallery entry, and tutorial tally in memory and in the
 * save file. Each table row waits out the opening notice, sets its tally and the gathering flag,
 * and drops its kind from the gallery. It then presses its keys under a scripted list of random
 * draws until the next ChooseMove or the ejection. The fixture tests cover weird mode, auto cells,
 * the pause cell and bonus runs, where the order of presses, waits and draws decides the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Com.h"
#include "app/Key.h"
#include "app/Save.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "level/Cell.h"
#include "level/Chapter.h"
#include "level/Map.h"
#include "level/SmallMap.h"
#include "platform/tiles/TileSprite.h"
#include "tests/game/PlayFixture.h"

namespace {

using Tally = std::int32_t SaveTutorial::*;

// One arrival, played from the level's start cell (cell 0) by the keys.
struct ArrivalCase
{
    const char* name;
    // The level text handed to PlayFixture::Level; keys are played from cell 0, every key but the
    // last through step and the last through press.
    const char* level;
    std::vector<std::int32_t> keys;
    bool gathering = false;
    // The draws the arrival takes: the objective line's first, at every arrival, then the rule's.
    std::vector<std::uint32_t> draws{};
    // The SaveTutorial member this row checks; nullptr skips every tally check.
    Tally tally = nullptr;
    // Written into the current slot after the opening notice, so it replaces whatever the
    // opening's start cell left there.
    std::int32_t tallyBefore = 0;
    std::int32_t tallyAfter = 0;  // in memory; the save file holds it only when the text shows
    const char* info = "";        // the notice's key; "" for none
    bool randomInfo = false;      // one member of the list under the key
    bool helpLine = false;
    std::vector<std::string> effects{};
    // The defaults describe one move onto cell 1; rows that come back or move on by themselves
    // override both.
    std::int32_t endCell = 1;
    std::int32_t steps = 1;
    // The kind whose mask code is removed beforehand and must be in the saved gallery afterwards.
    CellType galleryKind = CellType::NEUTRAL();
    bool ejected = false;  // the arrival ends the run
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const ArrivalCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::int32_t R = Key::RIGHT;
const std::int32_t L = Key::LEFT;
// Member pointers, used with .* to read and write one tally chosen by the row.
constexpr Tally START = &SaveTutorial::seenStart;
constexpr Tally NEUTRAL = &SaveTutorial::seenNeutral;
constexpr Tally COLOR = &SaveTutorial::seenColor;
constexpr Tally MEAN = &SaveTutorial::seenMean;

// Every kind of cell, with the tutorial tallies on both sides of twenty.
const ArrivalCase arrivalCases[] = {
    {.name = "StartBeforeTheGathering",
     .level = "SS-RO",
     .keys = {R, L},
     .tally = START,
     .tallyBefore = 3,
     .tallyAfter = 3,
     .endCell = 0,
     .steps = 2,
     .galleryKind = CellType::START()},
    {.name = "StartInTheGatheringAtNineteen",
     .level = "SS-RO",
     .keys = {R, L},
     .gathering = true,
     .tally = START,
     .tallyBefore = 19,
     .tallyAfter = 20,
     .info = "tutorial_seenStartActive",
     .helpLine = true,
     .endCell = 0,
     .steps = 2,
     .galleryKind = CellType::START()},
    {.name = "StartInTheGatheringAtTwenty",
     .level = "SS-RO",
     .keys = {R, L},
     .gathering = true,
     .tally = START,
     .tallyBefore = 20,
     .tallyAfter = 21,
     .endCell = 0,
     .steps = 2,
     .galleryKind = CellType::START()},
    {.name = "NeutralFirstMeeting",
     .level = "SS-NN",
     .keys = {R},
     .tally = NEUTRAL,
     .tallyBefore = 0,
     .tallyAfter = 1,
     .info = "tutorial_seenNeutral",
     .randomInfo = true},
    {.name = "NeutralAtNineteen",
     .level = "SS-NN",
     .keys = {R},
     .tally = NEUTRAL,
     .tallyBefore = 19,
     .tallyAfter = 20,
     .info = "tutorial_seenNeutral",
     .randomInfo = true},
    {.name = "NeutralAtTwenty", .level = "SS-NN", .keys = {R}, .tally = NEUTRAL, .tallyBefore = 20, .tallyAfter = 21},
    {.name = "NeutralInTheGatheringTurnsMean",
     .level = "SS-NN",
     .keys = {R},
     .gathering = true,
     .tally = MEAN,
     .tallyBefore = 4,
     .tallyAfter = 5,
     .galleryKind = CellType::MEAN()},
    {.name = "Colour",
     .level = "SS-red-red",
     .keys = {R},
     .tally = COLOR,
     .tallyBefore = 0,
     .tallyAfter = 1,
     .info = "tutorial_seenColor",
     .randomInfo = true,
     .helpLine = true,
     .galleryKind = CellType::COLOR("red")},
    {.name = "MeanPlacedInTheLevel",
     .level = "SS-MM",
     .keys = {R},
     .tally = MEAN,
     .tallyBefore = 0,
     .tallyAfter = 1,
     .info = "tutorial_seenMean",
     .randomInfo = true,
     .helpLine = true,
     .galleryKind = CellType::MEAN()},
    {.name = "MeanInTheGathering",
     .level = "SS-MM",
     .keys = {R},
     .gathering = true,
     .tally = MEAN,
     .tallyBefore = 0,
     .tallyAfter = 1,
     .galleryKind = CellType::MEAN()},
    {.name = "Broken",
     .level = "SS-BB",
     .keys = {R},
     .info = "mode_broken",
     .randomInfo = true,
     .galleryKind = CellType::BROKEN()},
    {.name = "WeirdDrawAtTheBound", .level = "SS-WW", .keys = {R}, .draws = {0, 55}, .galleryKind = CellType::WEIRD()},
    {.name = "WeirdDrawAboveTheBound",
     .level = "SS-WW",
     .keys = {R},
     .draws = {0, 56},
     .info = "mode_weird",
     .effects = {"mean"},
     .galleryKind = CellType::WEIRD()},
    {.name = "BackToStart",
     .level = "SS-RO-BT",
     .keys = {R, R},
     .info = "mode_backtostart",
     .effects = {"mean"},
     .endCell = 0,
     .steps = 2,
     .galleryKind = CellType::BACKTOSTART()},
    {.name = "Eject",
     .level = "SS-EJ",
     .keys = {R},
     .effects = {"mean", "lose"},
     .galleryKind = CellType::EJECT(),
     .ejected = true},
    {.name = "AutoMovesOnByItself",
     .level = "SS-AU-RO",
     .keys = {R},
     .draws = {0, 1, 0},
     .effects = {"mean"},
     .endCell = 2,
     .steps = 2,
     .galleryKind = CellType::AUTO()},
    {.name = "Pause",
     .level = "SS-PP",
     .keys = {R},
     .info = "mode_pause",
     .effects = {"haiku"},
     .galleryKind = CellType::PAUSE()},
    {.name = "Teleport", .level = "SS-TT1", .keys = {R}, .galleryKind = CellType::TELEPORT(0)},
    {.name = "MadTeleport", .level = "SS-MT", .keys = {R}, .galleryKind = CellType::MADTELEPORT()},
    {.name = "Iron", .level = "SS-IR", .keys = {R}, .galleryKind = CellType::IRON()},
    {.name = "Rainbow", .level = "SS-XX", .keys = {R}, .galleryKind = CellType::RAINBOW()},
    {.name = "Shadow", .level = "SS-AZ", .keys = {R}, .galleryKind = CellType::SHADOW()},
    {.name = "Rotate", .level = "SS-RO", .keys = {R}, .galleryKind = CellType::ROTATE()},
};

// A new fixture object is made for each row, so rows do not share game state.
class ArrivalTable : public PlayFixture, public testing::WithParamInterface<ArrivalCase>
{};

TEST_P(ArrivalTable, TextsSoundsPlaceStepsGalleryAndTally)
{
    const ArrivalCase& c = GetParam();
    // Waiting for canDisplayInfo lets the opening notice finish, so every notice collected later
    // comes from the arrival.
    ASSERT_NO_FATAL_FAILURE(play(Level{c.level}));
    // The opening's own notice has gone; the start of the level has grown its tally.
    ASSERT_TRUE(runUntil([this] { return game().canDisplayInfo; }, 5.0, "the end of the opening's notice"));
    if (c.tally != nullptr)
        Save::slot().curTutorial.*c.tally = c.tallyBefore;
    // Set by hand instead of reached by play, so gathering rows need no pairing first.
    game().gathering = c.gathering;
    // The kind is new to the gallery: the arrival enters it and writes the save file.
    std::vector<std::string>& gallery = Save::slot().maskGallery;
    const std::string code = Com::maskToString(c.galleryKind);
    // Erase-remove drops every copy of the code, so the later gallery check passes only if the
    // arrival adds it again.
    gallery.erase(std::remove(gallery.begin(), gallery.end(), code), gallery.end());
    // Cleared here so the effects list holds the arrival's sounds alone.
    sounds->clear();

    withDraws(c.draws, [&] {
        // All keys but the last are played through step; notices are cleared only after them, so a
        // notice from an earlier move, such as the first of two, is not counted.
        for (std::size_t k = 0; k + 1 < c.keys.size(); ++k)
            ASSERT_NO_FATAL_FAILURE(step(c.keys[k]));
        notices.clear();
        press(c.keys.back());
        // An ejection never comes back to ChooseMove, so that run waits for the lose sound
        // instead.
        if (c.ejected)
            ASSERT_TRUE(runNoting([this] { return sounds->count("lose") > 0; }, 5.0, "the ejection"));
        else
            ASSERT_TRUE(runNoting([this] { return choosing(); }, 5.0, "the next ChooseMove"));
    });

    // No expected key means no notice at all.
    if (std::string(c.info).empty()) {
        EXPECT_TRUE(notices.empty()) << notices.front();
    } else {
        // Exactly one notice: a random one must be a member of the key's list, any other must
        // equal the key's text.
        ASSERT_EQ(notices.size(), 1u);
        if (c.randomInfo)
            EXPECT_TRUE(oneOf(c.info, notices.front())) << notices.front();
        else
            EXPECT_EQ(notices.front(), textFor(c.info));
    }
    // The help line is either the "activate" text or empty.
    EXPECT_EQ(helpLine(), c.helpLine ? textFor("activate") : "");
    // Compared as an ordered list, so Eject must play mean then lose and nothing else.
    EXPECT_EQ(sounds->effects(), c.effects);

    // The file read back must hold the gallery code, which shows that the arrival wrote the save.
    const std::optional<SaveSlot> saved = savedGame();
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(std::find(saved->maskGallery.begin(), saved->maskGallery.end(), code), saved->maskGallery.end()) << code;
    if (c.tally != nullptr) {
        // Memory always reaches tallyAfter, but the file does only when a notice showed. For
        // example, StartInTheGatheringAtTwenty goes from 20 to 21 in memory while the file keeps
        // 20.
        EXPECT_EQ(Save::slot().curTutorial.*c.tally, c.tallyAfter);
        const bool shown = !std::string(c.info).empty();
        EXPECT_EQ(saved->curTutorial.*c.tally, shown ? c.tallyAfter : c.tallyBefore) << "written only with its text";
    }
    // An ejected run has no place or step count left to check.
    if (c.ejected)
        return;
    EXPECT_EQ(cellIdx(), c.endCell);
    EXPECT_EQ(game().steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ArrivalTable, testing::ValuesIn(arrivalCases),
                         [](const testing::TestParamInfo<ArrivalCase>& param) {
                             return std::string(param.param.name);
                         });

class ArrivalScreenTest : public PlayFixture
{
protected:
    // Plays the level until the opening's notice has gone.
    void playQuietly(const Level& level)
    {
        ASSERT_NO_FATAL_FAILURE(play(level));
        ASSERT_TRUE(runUntil([this] { return game().canDisplayInfo; }, 5.0, "the end of the opening's notice"));
        // Cleared so that each check in the test sees only what follows.
        sounds->clear();
        notices.clear();
    }

    // Which edge dots show: left, right, up, down, each normal then red.
    std::vector<bool> dots() const
    {
        // Reads the visibility of the eight edge sprites; index 3 is the right dot in red, the one
        // the auto test expects.
        const SmallMap& map = *game().smallMap;
        return {map.block_left->visible(),      map.block_left_red->visible(), map.block_right->visible(),
                map.block_right_red->visible(), map.block_up->visible(),       map.block_up_red->visible(),
                map.block_down->visible(),      map.block_down_red->visible()};
    }
};

TEST_F(ArrivalScreenTest, WeirdCellSwitchesWeirdModeOnOnlyOnce)
{
    ASSERT_NO_FATAL_FAILURE(playQuietly(Level{"SS-WW"}));
    // The objective line's draw, then 56, the lowest draw that switches weird mode on.
    withDraws({0, 56}, [&] { step(R); });
    EXPECT_TRUE(game().weirdMode);
    // The cell is left active, which is what makes a later arrival on it draw nothing, as the
    // WeirdDone rule row has it.
    EXPECT_TRUE(game().curCell->state.active);
    EXPECT_EQ(sounds->count("mean"), 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], textFor("mode_weird"));

    // Out and in again: each move draws for a fake cell (none here), each arrival for its
    // objective line; the weird cell, done, draws nothing more (a draw more would throw).
    ASSERT_TRUE(runUntil([this] { return game().canDisplayInfo; }, 5.0, "the end of the notice"));
    sounds->clear();
    notices.clear();
    withDraws({0, 0, 0, 0}, [&] { steps({L, R}); });
    // Back on cell 1 with no mean sound and no notice: the done cell does nothing more.
    EXPECT_EQ(cellIdx(), 1);
    EXPECT_EQ(sounds->count("mean"), 0);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(game().weirdMode) << "weird mode lasts to the end of the level";
}

TEST_F(ArrivalScreenTest, AutoCellShowsItsDirectionInRedOnMediumOrInAReplay)
{
    struct Case
    {
        const char* name;
        std::int32_t difficulty;
        bool replay;
        bool red;
    };
    const Case cases[] = {
        {"medium", Com::MEDIUM, false, true},
        {"easy", Com::EASY, false, false},
        {"hard", Com::HARD, false, false},
        {"easy replay", Com::EASY, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case goes back to the waiting screen and enters it, so the game is rebuilt under
        // the case's difficulty.
        App::instance->setState(WaitingScreen::create);
        App::instance->enterNextState();
        setDifficulty(c.difficulty, Com::MEDIUM);
        Save::slot().record = {12};
        Save::slot().levelCount = 1;
        // The replay case plays level index 0 with a one-entry record; the other cases use index
        // -1.
        Game::replay = c.replay;
        Game::levelIdx = c.replay ? 0 : -1;
        ASSERT_NO_FATAL_FAILURE(playQuietly(Level{"SS-AU-RO"}));
        // The objective line's draw, then the exit: right, the second of left and right.
        withDraws({0, 1}, [&] {
            press(R);
            // The mean sound marks the arrival on the auto cell.
            ASSERT_TRUE(runUntil([this] { return sounds->count("mean") > 0; }, 3.0, "the auto cell"));
        });
        // When the sound is heard, the game is either in AutoMove or already in DoNothing.
        EXPECT_TRUE(in<Game::AutoMove>() || in<Game::DoNothing>());
        // At most the right dot in red shows, and only when red is expected; the plain right dot
        // never shows.
        EXPECT_EQ(dots(), (std::vector<bool>{false, false, false, c.red, false, false, false, false}));
    }
}

TEST_F(ArrivalScreenTest, AutoCellWithoutAWayOutLeavesTheMaskWhereItIs)
{
    // The broken cell behind the auto cell goes when the mask leaves it.
    ASSERT_NO_FATAL_FAILURE(playQuietly(Level{"SS-BB-AU"}));
    // One move onto the broken cell, one onto the auto cell; only the auto arrival plays mean.
    steps({R, R});
    EXPECT_EQ(sounds->count("mean"), 1);
    // After 1.5 seconds the auto cell has given up: the mask waits on cell 2, and only the two key
    // moves are counted as steps.
    advance(1.5);
    EXPECT_TRUE(choosing());
    EXPECT_EQ(cellIdx(), 2);
    EXPECT_EQ(game().steps, 2);
    // Nothing on the left any more: the key bumps.
    step(L);
    // The key bumps, so neither the place nor the step count changes.
    EXPECT_EQ(cellIdx(), 2);
    EXPECT_EQ(game().steps, 2);
}

TEST_F(ArrivalScreenTest, PauseCellHoldsTheRunningCountdownForItsSeconds)
{
    // Reds to pair, then the pause cell below the second one.
    //  0 1 2
    //  3 4 5
    Save::slot().levelCount = 10;
    ASSERT_NO_FATAL_FAILURE(playQuietly(Level{"SS-red-red\nNN-NN-PP", 99, "t=\"60\" m=\"1\""}));
    ASSERT_NO_FATAL_FAILURE(reachGathering());

    step(Key::DOWN);
    // The count taken at the arrival on the pause cell.
    const std::int32_t counted = game().timer->doneSoFar;
    // Half a second short of LevelTimer::PAUSE the count has not moved; 2.5 seconds more carry it
    // two seconds past the pause, by which time the timer has started again and counted on.
    advance(LevelTimer::PAUSE - 0.5);
    EXPECT_EQ(game().timer->doneSoFar, counted) << "the pause holds the count";
    advance(2.5);
    EXPECT_TRUE(game().timer->started);
    EXPECT_GT(game().timer->doneSoFar, counted) << "and lets it go on after its seconds";
}

TEST_F(ArrivalScreenTest, BonusRunShowsNoTutorialTextAndGrowsNoTally)
{
    // One chapter with a single level, installed as "rainbow" and played as the bonus run.
    Chapter::setChapters("rainbow", "<chapters><chapter key=\"1\" name=\"bonus\"><levels>"
                                    "<level key=\"0\">SS-NN-red-MM-red</level></levels></chapter></chapters>");
    Chapter::use("rainbow");
    Game::playRainbow = true;
    ASSERT_NO_FATAL_FAILURE(enterGame());
    ASSERT_NO_FATAL_FAILURE(reachPlay());
    SaveTutorial& tutorial = Save::slot().curTutorial;
    // Every tally is zeroed, so any growth at all shows.
    tutorial = SaveTutorial{};
    notices.clear();
    // Across the row and back, the return in the gathering, so both the first-phase and the
    // gathering rules are met.
    steps({R, R, R});
    game().gathering = true;
    steps({L, L, L});
    EXPECT_TRUE(notices.empty()) << notices.front();
    EXPECT_EQ(helpLine(), "");
    EXPECT_EQ(tutorial.seenStart, 0);
    EXPECT_EQ(tutorial.seenNeutral, 0);
    EXPECT_EQ(tutorial.seenColor, 0);
    EXPECT_EQ(tutorial.seenMean, 0);
}

}  // namespace
