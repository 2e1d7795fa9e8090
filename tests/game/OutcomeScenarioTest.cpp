/*
 * Plays whole outcome scenarios on a PlayFixture: a small catalogue is laid out, the save slot is
 * set, the playing screen is entered and driven by key presses until the level ends, then the
 * texts shown, the screen entered next, the save file and Game's static replay flags are checked.
 * The helpers run in order: enterQuest sets up and enters the quest, winInFourSteps wins the
 * level, readTextsUntil reads and dismisses the outcome texts until the screen hands over, and
 * saved reads back what was written. Parameterized suites cover the fiftieth win and replay record
 * comparisons; single tests cover bonus labyrinth wins, a time-out and an ejection.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "level/Chapter.h"
#include "level/ChapterRecord.h"
#include "level/LevelRecord.h"
#include "platform/sys/Value.h"
#include "tests/game/PlayFixture.h"

namespace {

// Short names for the arrow keys used in step sequences.
const std::int32_t R = Key::RIGHT;
const std::int32_t L = Key::LEFT;
const std::int32_t D = Key::DOWN;

// 1/91 has a gathering with a short countdown and an eject cell; 1/92 and 2/91 are won in
// four steps. Keys without intro texts.
const char* const CATALOGUE = "<chapters>"
                              "<chapter key=\"1\" name=\"one\"><levels>"
                              "<level key=\"91\" t=\"2\" m=\"1\">SS-red-red\nNN-NN-EJ</level>"
                              "<level key=\"92\">SS-red-red</level>"
                              "</levels></chapter>"
                              "<chapter key=\"2\" name=\"two\"><levels>"
                              "<level key=\"91\">SS-red-red</level>"
                              "</levels></chapter></chapters>";

// The step count a win by winInFourSteps records, which the replay cases compare against stored
// counts.
constexpr std::int32_t WIN_STEPS = 4;

class OutcomeScenarioTest : public PlayFixture
{
protected:
    // A seasoned player with `won` levels won, each in 30 steps, at the quest position given.
    void enterQuest(std::int32_t won, std::int32_t chapterKey, std::int32_t levelKey)
    {
        // The catalogue is laid out and selected before the slot points into it and before the
        // playing screen is entered.
        Chapter::setChapters("chapters", CATALOGUE);
        Chapter::use("chapters");
        SaveSlot& slot = Save::slot();
        slot.levelCount = won;
        // One record entry per won level, so record.size() matches levelCount; a quest win appends
        // the new count, as the first test checks.
        slot.record = std::vector<std::int32_t>(static_cast<std::size_t>(won), 30);
        slot.curChapter = chapterKey;
        slot.curLevel = levelKey;
        // ASSERT_NO_FATAL_FAILURE makes this helper return on a failed assertion inside enterGame
        // or reachPlay; callers wrap enterQuest the same way to stop the test.
        ASSERT_NO_FATAL_FAILURE(enterGame());
        ASSERT_NO_FATAL_FAILURE(reachPlay());
    }

    // "SS-red-red" from its first key to the win: the pair, back to the start, activate.
    void winInFourSteps()
    {
        step(R);
        activate();
        step(R);
        activate();
        // Checked before walking back, so a gathering that did not start fails here rather than as
        // a missing win later.
        ASSERT_TRUE(game().gathering);
        steps({L, L});
        // Only a press: after the win the screen shows texts and hands over instead of returning
        // to ChooseMove, which step would wait for.
        press(Key::SPACE);
    }

    // Reads the outcome's texts, dismissing each (running `onText` first), until the screen
    // has handed over; true when the screen entered then is `next`.
    std::vector<std::string> texts;
    bool readTextsUntil(ScreenClass next, const std::function<void()>& onText = {})
    {
        // The history length before reading; any growth means a new screen was entered.
        const std::size_t entered = history().size();
        texts.clear();
        // At most 20 texts are read, bounding a screen that keeps showing texts.
        for (int read = 0; read < 20; ++read) {
            // Each wait ends on a hand-over or a shown text within 10 seconds; running out of time
            // returns false.
            if (!runUntil([&] { return history().size() > entered || in<Game::WaitText>(); }, 10.0, "a text"))
                return false;
            // Checked before reading, because once another screen is current bigText would throw
            // from game().
            if (history().size() > entered)
                break;
            texts.push_back(bigText());
            if (onText)
                onText();
            press(Key::SPACE);
        }
        // Waits up to 5 seconds for a hand-over whose newest screen is `next`; a hand-over to
        // another screen makes the result false when time runs out.
        return runUntil([&] { return history().size() > entered && history().back() == next; }, 5.0, "the next screen");
    }

    SaveSlot saved() const
    {
        const std::optional<SaveSlot> slot = savedGame();
        // Throws instead of dereferencing an empty optional, so a missing save file fails the test
        // with a message.
        if (!slot)
            throw std::runtime_error("no save file");
        return *slot;
    }
};

TEST_F(OutcomeScenarioTest, QuestWinSavesTheProgressAndTheNextRunPlaysTheNextLevel)
{
    // Nine wins before, at 1/92, the last level of chapter 1, so the tenth win must move the
    // position to the next chapter.
    ASSERT_NO_FATAL_FAILURE(enterQuest(9, 1, 92));
    ASSERT_NO_FATAL_FAILURE(winInFourSteps());
    // A quest win shows one text from the "win" list and hands back to a new playing screen.
    ASSERT_TRUE(readTextsUntil(Screens::get().game));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(oneOf("win", texts[0])) << texts[0];

    const SaveSlot slot = saved();
    EXPECT_EQ(slot.levelCount, 10);
    ASSERT_EQ(slot.record.size(), 10u);
    EXPECT_EQ(slot.record.back(), WIN_STEPS);
    EXPECT_EQ(slot.curChapter, 2) << "after the chapter's last level, the next chapter";
    EXPECT_EQ(slot.curLevel, 91);
    // The new playing screen must have finished its init before its chapter, level and step count
    // are read.
    ASSERT_TRUE(runUntil([this] { return screen<Game>() != nullptr && game().initDone; }, 2.0, "the next run"));
    EXPECT_EQ(game().chapter->key, 2);
    EXPECT_EQ(game().curLevel->key, 91);
    EXPECT_EQ(game().steps, 0);
}

struct FiftiethCase
{
    const char* name;
    std::int32_t chapter;
    std::int32_t level;
    std::int32_t savedChapter;
    std::int32_t savedLevel;
};

// Lets gtest print the case by its name.
void PrintTo(const FiftiethCase& c, std::ostream* os)
{
    *os << c.name;
}

class FiftiethWin : public OutcomeScenarioTest, public testing::WithParamInterface<FiftiethCase>
{};

TEST_P(FiftiethWin, OpensTheLabyrinthsKeepsTheNewPositionThroughTheVolumeKeysAndNeverThrows)
{
    const FiftiethCase& c = GetParam();
    // With 49 wins before, this win is the fiftieth, which opens the bonus labyrinth.
    ASSERT_NO_FATAL_FAILURE(enterQuest(49, c.chapter, c.level));
    ASSERT_NO_FATAL_FAILURE(winInFourSteps());
    // The two keys pressed during each text must neither change the saved position nor raise an
    // "unknown chapter" diagnostic, as the checks below require.
    ASSERT_TRUE(readTextsUntil(Screens::get().startGame, [this] {
        press(Key::PAGE_UP);
        press(Key::PAGE_DOWN);
    }));
    // The fiftieth win shows only the access text, no win text, and hands over to the start-game
    // menu.
    EXPECT_EQ(texts, std::vector<std::string>{textFor("access_rainbow")});

    const SaveSlot slot = saved();
    EXPECT_EQ(slot.levelCount, 50);
    EXPECT_EQ(slot.record.size(), 50u);
    EXPECT_TRUE(slot.rainbowLabyrinthAccess);
    EXPECT_EQ(slot.curChapter, c.savedChapter);
    EXPECT_EQ(slot.curLevel, c.savedLevel);
    EXPECT_EQ(diagnostics->count("unknown chapter"), 0);
}

// MovesOn goes from 1/92 to 2/91; on 2/91, the last level of the catalogue, there is no next
// position, so the saved one stays 2/91.
const FiftiethCase fiftiethCases[] = {
    {"MovesOn", 1, 92, 2, 91},
    {"OnTheLastLevelOfTheCatalogueStays", 2, 91, 2, 91},
};

INSTANTIATE_TEST_SUITE_P(Positions, FiftiethWin, testing::ValuesIn(fiftiethCases),
                         [](const testing::TestParamInfo<FiftiethCase>& param) {
                             // The case's name becomes the test name's suffix.
                             return std::string(param.param.name);
                         });

struct ReplayCase
{
    const char* name;
    std::vector<std::int32_t> record;  // level 1/92 is the second of the quest
    std::vector<std::int32_t> savedRecord;
    const char* textKey;
    std::int32_t n;  // the difference the text names; 0 for none
};

void PrintTo(const ReplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplayWin : public OutcomeScenarioTest, public testing::WithParamInterface<ReplayCase>
{};

TEST_P(ReplayWin, ComparesWithTheRecordSavesOnlyABetterOneAndReturnsToTheChooser)
{
    const ReplayCase& c = GetParam();
    Chapter::setChapters("chapters", CATALOGUE);
    Chapter::use("chapters");
    SaveSlot& slot = Save::slot();
    // A quest position unlike the replayed level, so the checks can show that a replay leaves it
    // alone.
    slot.levelCount = 10;
    slot.record = c.record;
    slot.curChapter = 2;
    slot.curLevel = 91;
    // With replay on, levelIdx 1 selects the quest's second level, 1/92, as the assertion below
    // confirms.
    Game::replay = true;
    Game::levelIdx = 1;
    ASSERT_NO_FATAL_FAILURE(enterGame());
    ASSERT_NO_FATAL_FAILURE(reachPlay());
    ASSERT_EQ(game().curLevel->key, 92);
    ASSERT_NO_FATAL_FAILURE(winInFourSteps());
    ASSERT_TRUE(readTextsUntil(Screens::get().replay));

    // The expected text comes from its language key, with the n field filled in when the case
    // names a difference.
    std::string expected = textFor(c.textKey);
    if (c.n != 0) {
        pf::sys::ValueMap fields;
        fields.set("n", pf::sys::Value(c.n));
        expected = Language::format(expected, pf::sys::Value(std::move(fields)));
    }
    EXPECT_EQ(texts, std::vector<std::string>{expected});
    // A replay win ends the replay: the flag is cleared and levelIdx set to -1.
    EXPECT_FALSE(Game::replay);
    EXPECT_EQ(Game::levelIdx, -1);
    const SaveSlot after = saved();
    EXPECT_EQ(after.record, c.savedRecord);
    EXPECT_EQ(after.levelCount, 10) << "a replay counts no win";
    EXPECT_EQ(after.curChapter, 2) << "nor moves the quest position";
    EXPECT_EQ(after.curLevel, 91);
}

// Better: a stored 9 against 4 steps replaces the record, n 5. Same keeps it. Worse: a stored 2 is
// kept, n 2. MissingRecordReadsZero: no entry for the second level reads as 0, so the win is worse
// by 4 and no entry is added.
const ReplayCase replayCases[] = {
    {"Better", {12, 9}, {12, WIN_STEPS}, "performance_better", 9 - WIN_STEPS},
    {"Same", {12, WIN_STEPS}, {12, WIN_STEPS}, "performance_same", 0},
    {"Worse", {12, 2}, {12, 2}, "performance_worse", WIN_STEPS - 2},
    {"MissingRecordReadsZero", {12}, {12}, "performance_worse", WIN_STEPS},
};

INSTANTIATE_TEST_SUITE_P(Records, ReplayWin, testing::ValuesIn(replayCases),
                         [](const testing::TestParamInfo<ReplayCase>& param) { return std::string(param.param.name); });

TEST_F(OutcomeScenarioTest, BonusLabyrinthWinsMarkTheirLabyrinthAndHandOver)
{
    struct Case
    {
        const char* catalogue;
        const char* level;
        bool rainbowDone;
        const char* outro;
        ScreenClass next;
    };
    // Only the shadow case starts with the rainbow labyrinth done; its win hands over to the win
    // screen, the rainbow win to the start-game menu.
    const Case cases[] = {
        {"rainbow", "SS-XX", false, "outro_rainbow", Screens::get().startGame},
        {"shadow", "SS-AZ", true, "outro_shadow", Screens::get().winGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catalogue);
        // Each case leaves the playing screen for a WaitingScreen and loads the saved game before
        // setting up the slot, so the previous case's screen is not current when this one enters.
        App::instance->setState(WaitingScreen::create);
        App::instance->enterNextState();
        Save::load();
        SaveSlot& slot = Save::slot();
        slot.levelCount = 51;
        slot.rainbowLabyrinthAccess = true;
        slot.rainbowLabyrinthDone = c.rainbowDone;
        slot.shadowLabyrinthDone = false;
        slot.curChapter = 1;
        slot.curLevel = 92;
        Chapter::setChapters(c.catalogue, std::string("<chapters><chapter key=\"1\" name=\"bonus\"><levels>"
                                                      "<level key=\"0\">") +
                                              c.level + "</level></levels></chapter></chapters>");
        Chapter::use(c.catalogue);
        // Turned off again at the end of the case so the next case starts from the same flags;
        // TearDown clears it as well.
        Game::playRainbow = true;
        ASSERT_NO_FATAL_FAILURE(enterGame());
        ASSERT_NO_FATAL_FAILURE(reachPlay());
        // One step to the second cell, then the activation wins; sounds are cleared first so the
        // only effect expected from the press is "start".
        step(R);
        sounds->clear();
        press(Key::SPACE);
        EXPECT_EQ(sounds->effects(), std::vector<std::string>{"start"});
        ASSERT_TRUE(readTextsUntil(c.next));
        const auto outro = Language::getArray(c.outro);
        ASSERT_TRUE(outro.has_value());
        EXPECT_EQ(texts, *outro);

        const SaveSlot after = saved();
        // Both wins mark the rainbow labyrinth done, only the shadow win the shadow one; the win
        // count and quest position stay as set.
        EXPECT_TRUE(after.rainbowLabyrinthDone);
        EXPECT_EQ(after.shadowLabyrinthDone, c.rainbowDone);
        EXPECT_EQ(after.levelCount, 51);
        EXPECT_EQ(after.curLevel, 92);
        Game::playRainbow = false;
    }
}

TEST_F(OutcomeScenarioTest, TimeOutSavesNothingClearsTheReplayAndReturnsToTheStartGameMenu)
{
    // With replay on, levelIdx 0 plays the quest's first level, 1/91, with its short countdown and
    // its eject cell, while the saved quest position is 2/91.
    Game::replay = true;
    Game::levelIdx = 0;
    ASSERT_NO_FATAL_FAILURE(enterQuest(10, 2, 91));
    // Writes the save first so `before` is the file as it stands; the time-out must leave it
    // unchanged.
    Save::saveSettings();
    const std::string before = saveFile();
    step(R);
    activate();
    step(R);
    // A press, not a step: pairing started the gathering and its countdown, and no move follows,
    // so the time runs out.
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return choosing() && game().timer->started; }, 5.0, "the countdown"));
    ASSERT_TRUE(runUntil([this] { return game().timeUp; }, 5.0, "the time-out"));
    // One more frame, so that the time-up text is on screen before it is read.
    frame();
    EXPECT_EQ(bigText(), textFor("timeup"));
    EXPECT_EQ(sounds->count("lose"), 1);
    const std::size_t entered = history().size();
    // After three seconds the screen must not yet have handed over; the switch is then expected
    // within two more.
    advance(3.0);
    EXPECT_EQ(history().size(), entered) << "the text stays three seconds";
    ASSERT_TRUE(runUntil([this] { return switchedTo(Screens::get().startGame); }, 2.0, "the start-game menu"));
    EXPECT_FALSE(Game::replay);
    EXPECT_EQ(Game::levelIdx, -1);
    EXPECT_EQ(saveFile(), before);
}

TEST_F(OutcomeScenarioTest, EjectionSavesNothingKeepsTheReplayAndStartsTheLevelAgain)
{
    Game::replay = true;
    Game::levelIdx = 0;
    ASSERT_NO_FATAL_FAILURE(enterQuest(10, 2, 91));
    Save::saveSettings();
    const std::string before = saveFile();
    // Two steps right to cell 2, then down onto the eject cell in the second row.
    steps({R, R});
    press(D);
    ASSERT_TRUE(readTextsUntil(Screens::get().game));
    EXPECT_EQ(texts, std::vector<std::string>{textFor("mode_eject")});
    EXPECT_EQ(sounds->count("lose"), 1);
    // Unlike the time-out, an ejection keeps the replay flag and levelIdx, so the same level 1/91
    // starts again from cell 0 with no steps.
    EXPECT_TRUE(Game::replay);
    EXPECT_EQ(Game::levelIdx, 0);
    ASSERT_NO_FATAL_FAILURE(reachPlay());
    EXPECT_EQ(game().chapter->key, 1);
    EXPECT_EQ(game().curLevel->key, 91);
    EXPECT_EQ(game().steps, 0);
    EXPECT_EQ(cellIdx(), 0);
    EXPECT_EQ(saveFile(), before);
}

}  // namespace
