/*
 * Tests what the playing screen does once a level ends: a quest win, a replay win, a bonus
 * labyrinth win, a time-out and an ejection. OutcomeTest builds on PlayFixture. playAt loads a
 * small two-chapter catalogue and a saved position, then enters play. win forces the Win state
 * after a chosen step count, and leaveFor dismisses the outcome text and waits for the next
 * screen. Each test then reads the written save through savedGame or saveFile and checks the
 * screen handed over to. Table-driven suites cover the quest positions and the replay record
 * comparisons.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "level/Chapter.h"
#include "platform/display/Bitmap.h"
#include "tests/game/PlayFixture.h"

namespace {

using Game = AppStateGame;

// Two chapters: 1 holds levels 91 and 92, 2 holds level 91 (keys without intro texts).
const char* const twoChapters = "<chapters>"
                                "<chapter key=\"1\" name=\"one\"><levels>"
                                "<level key=\"91\">SS-red-red</level><level key=\"92\">SS-red-red</level>"
                                "</levels></chapter>"
                                "<chapter key=\"2\" name=\"two\"><levels>"
                                "<level key=\"91\">SS-red-red</level>"
                                "</levels></chapter></chapters>";

// The screen a run hands over to, or the start-game menu while the table lacks it.
ScreenClass orStartGame(ScreenClass screen)
{
    return screen != nullptr ? screen : Screens::get().startGame;
}

class OutcomeTest : public PlayFixture
{
protected:
    // Plays the level at the given quest position of the two-chapter catalogue.
    void playAt(std::int32_t chapterKey, std::int32_t levelKey)
    {
        // The catalogue is registered and selected before the position is written and the game
        // entered, because the playing screen resolves the saved chapter and level against the
        // catalogue in use while it sets up.
        Chapter::setChapters("chapters", twoChapters);
        Chapter::use("chapters");
        Save::slot().curChapter = chapterKey;
        Save::slot().curLevel = levelKey;
        enterGame();
        reachPlay();
    }

    // The level is won in `steps` moves: the win flash is over.
    void win(std::int32_t steps)
    {
        // The step count is set before the Win state, since the win handler run in this frame
        // stores it as the new record entry; win(17) is read back as record.back() == 17.
        game().steps = steps;
        game().state = Game::Win{};
        frame();
    }

    // Skips the outcome texts and runs until the next screen is entered.
    void leaveFor(ScreenClass next)
    {
        ASSERT_TRUE(runUntil([this] { return in<Game::WaitText>(); }, 5.0, "the outcome text"));
        press(Key::ESCAPE);
        ASSERT_TRUE(runUntil([this, next] { return switchedTo(next); }, 5.0, "the next screen"));
    }
};

// One quest win: countBefore is both the win count and the record length before the win,
// savedChapter/savedLevel are the expected position afterwards, and access is the expected bonus
// access flag.
struct QuestCase
{
    const char* name;
    std::int32_t chapter;
    std::int32_t level;
    std::int32_t countBefore;
    std::int32_t savedChapter;
    std::int32_t savedLevel;
    bool access;
};

// The saved position after a win; the bonus opens at fifty and again from fifty-one on.
const QuestCase questCases[] = {
    {"NextLevelOfTheChapter", 1, 91, 9, 1, 92, false},
    {"FirstLevelOfTheNextChapter", 1, 92, 9, 2, 91, false},
    {"LastLevelOfTheCatalogueStays", 2, 91, 9, 2, 91, false},
    {"FiftiethWinMovesOn", 1, 91, 49, 1, 92, true},
    {"FiftiethWinOnTheLastLevelStays", 2, 91, 49, 2, 91, true},
    {"WinsAfterFiftyWriteNoPosition", 1, 91, 50, 1, 91, true},
};

class QuestWinTable : public OutcomeTest, public testing::WithParamInterface<QuestCase>
{};

TEST_P(QuestWinTable, SavesCountRecordAndPosition)
{
    const QuestCase& c = GetParam();
    // The record is prefilled with one entry per earlier win, so the assertion on size countBefore
    // + 1 shows the win appended exactly one entry.
    Save::slot().levelCount = c.countBefore;
    Save::slot().record = std::vector<std::int32_t>(static_cast<std::size_t>(c.countBefore), 30);
    playAt(c.chapter, c.level);
    win(17);

    const std::optional<SaveSlot> saved = savedGame();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->levelCount, c.countBefore + 1);
    ASSERT_EQ(saved->record.size(), static_cast<std::size_t>(c.countBefore + 1));
    EXPECT_EQ(saved->record.back(), 17);
    EXPECT_EQ(saved->curChapter, c.savedChapter);
    EXPECT_EQ(saved->curLevel, c.savedLevel);
    EXPECT_EQ(saved->rainbowLabyrinthAccess, c.access);

    // A win that opens the bonus hands over to the start-game menu; any other quest win goes on to
    // the next quest level.
    if (c.access) {
        leaveFor(Screens::get().startGame);
    } else {
        ASSERT_TRUE(runUntil([this] { return in<Game::WaitText>(); }, 5.0, "the outcome text"));
        // The win texts come from the language array "win"; the test requires that array before
        // dismissing the text.
        const auto winTexts = Language::getArray("win");
        ASSERT_TRUE(winTexts.has_value());
        press(Key::ESCAPE);
        // Switching to the game screen alone could already be true for the finished run, so the
        // wait also requires a game screen and a history of at least three entries.
        ASSERT_TRUE(runUntil(
            [this] { return switchedTo(Screens::get().game) && screen<Game>() != nullptr && history().size() >= 3; },
            5.0, "the next quest level"));
        // The next run reads the position back.
        EXPECT_EQ(screen<Game>()->chapter->key, c.savedChapter);
        EXPECT_EQ(screen<Game>()->curLevel->key, c.savedLevel);
    }
    // A written position that the catalogue holds never raises the "unknown chapter" diagnostic,
    // including the cases where the position stays on the last level.
    EXPECT_EQ(diagnostics->count("unknown chapter"), 0);
}

INSTANTIATE_TEST_SUITE_P(Positions, QuestWinTable, testing::ValuesIn(questCases),
                         [](const testing::TestParamInfo<QuestCase>& param) { return std::string(param.param.name); });

TEST_F(OutcomeTest, AccessTextNamesTheShadowOnceTheRainbowIsDone)
{
    // A count of 49 makes this win the fiftieth, which opens the access. With the rainbow
    // labyrinth already done, the access text is expected to be the "access_shadow" one.
    Save::slot().levelCount = 49;
    Save::slot().rainbowLabyrinthDone = true;
    playAt(1, 91);
    win(5);
    ASSERT_TRUE(runUntil([this] { return in<Game::WaitText>(); }, 5.0, "the access text"));
    EXPECT_EQ(bigText(), Language::get("access_shadow").value_or(""));
}

TEST_F(OutcomeTest, VolumeKeysDuringTheWinTextsKeepTheNewPosition)
{
    // From a count of 3 the win makes 4 and moves 1/91 to 1/92. Pressing PAGE_UP and PAGE_DOWN
    // while the text waits must leave that written position as it is.
    Save::slot().levelCount = 3;
    playAt(1, 91);
    win(8);
    ASSERT_TRUE(runUntil([this] { return in<Game::WaitText>(); }, 5.0, "the win text"));
    press(Key::PAGE_UP);
    press(Key::PAGE_DOWN);
    const std::optional<SaveSlot> saved = savedGame();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->curChapter, 1);
    EXPECT_EQ(saved->curLevel, 92);
    EXPECT_EQ(saved->levelCount, 4);
}

// One replay win: record is the saved record list, levelIdx the index the win handler compares
// against, steps the moves taken, savedRecord the list expected afterwards, textKey the language
// key shown and n the move difference put into that text.
struct ReplayCase
{
    const char* name;
    std::vector<std::int32_t> record;
    std::int32_t levelIdx;
    std::int32_t steps;
    std::vector<std::int32_t> savedRecord;
    const char* textKey;
    std::int32_t n;
};

// Traces: Better has 40 at index 1 and wins in 35, so the record becomes 35 and n is 40 - 35 = 5.
// Worse wins in 47, so n is 7 and the record is kept. Index 3 lies past a one-entry record and
// reads as 0, so 9 steps is worse by 9 and the list is not extended.
const ReplayCase replayCases[] = {
    {"Better", {12, 40}, 1, 35, {12, 35}, "performance_better", 5},
    {"Same", {12, 40}, 1, 40, {12, 40}, "performance_same", 0},
    {"Worse", {12, 40}, 1, 47, {12, 40}, "performance_worse", 7},
    {"MissingRecordReadsZero", {12}, 3, 9, {12}, "performance_worse", 9},
};

class ReplayWinTable : public OutcomeTest, public testing::WithParamInterface<ReplayCase>
{};

TEST_P(ReplayWinTable, ComparesWithTheRecordAndReturnsToTheChooser)
{
    const ReplayCase& c = GetParam();
    Save::slot().levelCount = 2;
    Save::slot().record = c.record;
    Save::slot().curChapter = 1;
    Save::slot().curLevel = 92;
    Chapter::setChapters("chapters", twoChapters);
    Chapter::use("chapters");
    // The run is entered with index 1 and is given the case's index only after play is reached.
    // The level played is thus the same for every case, while the win handler reads the case's
    // index.
    Game::replay = true;
    Game::levelIdx = 1;
    enterGame();
    reachPlay();
    Game::levelIdx = c.levelIdx;
    win(c.steps);

    const std::optional<SaveSlot> saved = savedGame();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->record, c.savedRecord);
    EXPECT_EQ(saved->levelCount, 2) << "a replay counts no win";
    EXPECT_EQ(saved->curLevel, 92) << "a replay moves no position";

    ASSERT_TRUE(runUntil([this] { return in<Game::WaitText>(); }, 5.0, "the replay text"));
    pf::sys::ValueMap fields;
    fields.set("n", pf::sys::Value(c.n));
    const std::string raw = Language::get(c.textKey).value_or("");
    // The text is formatted with n only when n is non-zero; the "Same" case expects the raw text.
    EXPECT_EQ(bigText(), c.n == 0 ? raw : Language::format(raw, pf::sys::Value(std::move(fields))));
    // Leaving a replay win clears the replay flag and resets the index to -1.
    EXPECT_FALSE(Game::replay);
    EXPECT_EQ(Game::levelIdx, -1);
    press(Key::ESCAPE);
    // The replay chooser may be absent from the screen table, in which case the start-game menu is
    // expected.
    ASSERT_TRUE(runUntil([this] { return switchedTo(orStartGame(Screens::get().replay)); }, 5.0, "the replay chooser"));
}

INSTANTIATE_TEST_SUITE_P(Records, ReplayWinTable, testing::ValuesIn(replayCases),
                         [](const testing::TestParamInfo<ReplayCase>& param) { return std::string(param.param.name); });

// First case: the rainbow labyrinth is not yet done, so the win marks only it and returns to the
// start-game menu. Second case: the rainbow is already done, so the shadow is marked too and the
// win-game screen is expected.
TEST_F(OutcomeTest, BonusLabyrinthWinsMarkTheirLabyrinthDone)
{
    struct Case
    {
        bool rainbowDone;
        bool savedRainbow;
        bool savedShadow;
        ScreenClass next;
    };
    const Case cases[] = {
        {false, true, false, Screens::get().startGame},
        {true, true, true, orStartGame(Screens::get().winGame)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rainbowDone ? "shadow" : "rainbow");
        // Each iteration returns to a waiting screen and reloads the save, so the second case does
        // not start from what the first case wrote.
        App::instance->setState(WaitingScreen::create);
        App::instance->enterNextState();
        Save::load();
        Save::slot().rainbowLabyrinthDone = c.rainbowDone;
        Save::slot().shadowLabyrinthDone = false;
        // A count of 51 and level 4 are checked unchanged after the win: a bonus labyrinth win
        // adds no count and moves no position.
        Save::slot().levelCount = 51;
        Save::slot().curLevel = 4;
        Chapter::setChapters("rainbow", "<chapters><chapter key=\"1\" name=\"bonus\"><levels>"
                                        "<level key=\"0\">SS-XX-AZ</level></levels></chapter></chapters>");
        Chapter::use("rainbow");
        Game::playRainbow = true;
        enterGame();
        reachPlay();
        win(3);
        const std::optional<SaveSlot> saved = savedGame();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->rainbowLabyrinthDone, c.savedRainbow);
        EXPECT_EQ(saved->shadowLabyrinthDone, c.savedShadow);
        EXPECT_EQ(saved->levelCount, 51);
        EXPECT_EQ(saved->curLevel, 4);
        leaveFor(c.next);
    }
}

TEST_F(OutcomeTest, TimeOutShowsItsTextThreeSecondsAndSavesNothing)
{
    Save::slot().levelCount = 3;
    Game::replay = true;
    Game::levelIdx = 0;
    Save::slot().record = {20};
    playAt(1, 91);
    // The save file's contents before the time-out are compared at the end, to show that nothing
    // was written.
    const std::string before = saveFile();
    // The first frame turns the time-up flag into the TimeUp state and the second runs its
    // handler, which sets launchedTimeUp, shows the text and plays "lose".
    game().timeUp = true;
    frame();
    frame();
    EXPECT_TRUE(game().launchedTimeUp);
    EXPECT_EQ(bigText(), Language::get("timeup").value_or(""));
    EXPECT_DOUBLE_EQ(game().hide->alpha(), 1.0);
    EXPECT_EQ(sounds->count("lose"), 1);
    // After three seconds the playing screen is still current, and within two more it has handed
    // over to the start-game menu.
    advance(3.0);
    EXPECT_NE(screen<Game>(), nullptr) << "the text stays three seconds";
    ASSERT_TRUE(runUntil([this] { return switchedTo(Screens::get().startGame); }, 2.0, "the start-game menu"));
    EXPECT_EQ(saveFile(), before);
    EXPECT_FALSE(Game::replay);
    EXPECT_EQ(Game::levelIdx, -1);
}

TEST_F(OutcomeTest, EjectionRestartsTheSameRunAndSavesNothing)
{
    Save::slot().levelCount = 3;
    Game::replay = true;
    Game::levelIdx = 0;
    Save::slot().record = {20};
    playAt(1, 92);
    const std::string before = saveFile();
    // The six steps taken before the ejection must be reset to 0 in the restarted run.
    game().steps = 6;
    game().state = Game::Eject{};
    frame();
    EXPECT_EQ(sounds->count("lose"), 1);
    ASSERT_TRUE(runUntil([this] { return in<Game::WaitText>(); }, 5.0, "the ejection text"));
    EXPECT_EQ(bigText(), Language::get("mode_eject").value_or(""));
    press(Key::SPACE);
    // The history length is taken before the dismissal takes effect, so the wait ends only on a
    // run entered after it.
    const std::size_t runs = history().size();
    ASSERT_TRUE(runUntil([this, runs] { return history().size() > runs && screen<Game>() != nullptr; }, 5.0,
                         "the level again"));
    EXPECT_EQ(screen<Game>()->steps, 0);
    EXPECT_TRUE(Game::replay) << "an ejection keeps the replay";
    EXPECT_EQ(Game::levelIdx, 0);
    EXPECT_EQ(saveFile(), before);
}

}  // namespace
