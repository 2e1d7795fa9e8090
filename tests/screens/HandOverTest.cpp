/*
 * Drives whole runs through the real screens using the shipped solver's solutions: a choice is
 * made, the level is played key by key, and the screen that follows is checked together with the
 * saved game. seasoned marks every tutorial as seen so no tutorial interrupts the keys; play waits
 * for the move-choosing state before each key, and leaveGame dismisses texts until neither the
 * game nor the interlude screen is shown. recordLine rebuilds, from the language texts, the record
 * line the chooser should display.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppStateInter.h"
#include "app/Com.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Value.h"
#include "screens/AppStateReplay.h"
#include "screens/AppStateStartGame.h"
#include "screens/AppStateWinGame.h"
#include "screens/MenuChoice.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SolverReport.h"

namespace {

// Whole runs through the real screens: the choice, the level played with the solver's keys, its
// outcome, and the screens that follow it.
class HandOverTest : public GameHarness
{
protected:
    // A player who has seen every tutorial and knows every mask.
    static void seasoned(SaveSlot& slot)
    {
        slot.firstPlay = false;
        // English is fixed so the language texts looked up in the checks are the ones on screen.
        slot.settings.lang = "en";
        slot.curTutorial.seenStart = Com::TUTORIAL;
        slot.curTutorial.seenNeutral = Com::TUTORIAL;
        slot.curTutorial.seenColor = Com::TUTORIAL;
        slot.curTutorial.seenMean = Com::TUTORIAL;
        slot.curTutorial.firstStep = false;
        // Three mask codes, with a count that matches.
        slot.maskGallery = {"0", "1", "2:red"};
        slot.maskCount = 3;
    }

    // True only while the game screen is shown and its state is `S`; `screen` gives null for any
    // other screen.
    template <class S> bool playing() const
    {
        const AppStateGame* game = screen<AppStateGame>();
        return game != nullptr && game->state.is<S>();
    }

    // Plays the level on screen with the solver's keys, each given once the player may move; texts
    // shown on the way are dismissed.
    void play(const std::string& keys)
    {
        // An ASSERT here leaves only this helper; the calling test carries on after it.
        ASSERT_FALSE(keys.empty()) << "no solution";
        for (char key : keys) {
            // Each key may wait up to 20 seconds of fake clock; any text shown on the way is
            // dismissed with space, and the key is pressed only once ChooseMove is reached.
            ASSERT_TRUE(runUntil(
                [&] {
                    if (playing<AppStateGame::WaitText>())
                        press(Key::SPACE);
                    return playing<AppStateGame::ChooseMove>();
                },
                20.0, std::string("the move ") + key));
            press(SolverReport::keyCode(key));
        }
    }

    // Dismisses the texts of the playing screen until another screen follows.
    void leaveGame()
    {
        ASSERT_TRUE(runUntil(
            [&] {
                if (playing<AppStateGame::WaitText>())
                    press(Key::SPACE);
                // The interlude screen still counts as part of the level, so the wait goes on
                // through it.
                return screen<AppStateGame>() == nullptr && screen<AppStateInter>() == nullptr;
            },
            30.0, "the screen after the level"));
    }

    static std::string recordLine(std::int32_t steps)
    {
        pf::sys::ValueMap fields;
        fields.set("n", pf::sys::Value(steps));
        // The "performance_current" text with `n` filled in; a missing text formats as empty.
        return Language::format(Language::get("performance_current").value_or(""), pf::sys::Value(fields));
    }
};

TEST_F(HandOverTest, WonReplay_BackToTheChooserShowingTheNewRecord)
{
    writeSavedGame([](SaveSlot& slot) {
        seasoned(slot);
        slot.levelCount = 3;
        slot.curChapter = 1;
        slot.curLevel = 4;
        slot.record = {40, 41, 42};
        slot.curChallenge = 2;
    });
    startAt(AppStateReplay::create, {.draw = false});
    ASSERT_TRUE(runUntil([&] { return current<AppStateReplay>().state == AppStateReplay::States::Wait; }, 1.5));
    // The press is read back one frame later, after the screen has handled it.
    press(Key::RIGHT);  // from the last replayed level to the first
    frame();
    ASSERT_EQ(current<AppStateReplay>().curIdx, 0);
    press(Key::ENTER);
    ASSERT_TRUE(runUntilScreen<AppStateGame>(2.0));

    const SolverReport report = SolverReport::shipped();
    const SolverReport::Play& won = report.play("chapters.chap", "1/1", "medium");
    // The solution must beat the stored 40 steps, or no new record would be saved.
    ASSERT_LT(won.steps, 40);
    play(*won.keys);
    leaveGame();

    ASSERT_NE(screen<AppStateReplay>(), nullptr) << shownScreenName();
    AppStateReplay& chooser = current<AppStateReplay>();
    EXPECT_EQ(chooser.curIdx, 0);
    const std::optional<SaveSlot> saved = savedGame();
    ASSERT_TRUE(saved.has_value());
    // Only the replayed level's record changes; the other records and the level count stay as
    // written.
    ASSERT_EQ(saved->record.size(), 3u);
    EXPECT_EQ(saved->record[0], won.steps);
    EXPECT_EQ(saved->record[1], 41);
    EXPECT_EQ(saved->levelCount, 3);
    EXPECT_EQ(saved->curLevel, 4);  // the quest position stays
    EXPECT_EQ(shownText(*chooser.record), recordLine(saved->record[0]));
    // The replay flag is cleared once the chooser is back.
    EXPECT_FALSE(AppStateGame::replay);
}

TEST_F(HandOverTest, WonShadowLabyrinth_EndingThenTheMenuOfferingBothLabyrinths)
{
    writeSavedGame([](SaveSlot& slot) {
        seasoned(slot);
        slot.levelCount = 50;
        slot.rainbowLabyrinthAccess = true;
        slot.rainbowLabyrinthDone = true;
    });
    startAt(AppStateStartGame::create, {.draw = false});
    // With both the rainbow labyrinth done and 50 levels counted, the first menu entry is expected
    // to launch the shadow catalogue as a bonus.
    ASSERT_TRUE(runUntil([&] { return current<AppStateStartGame>().hide->alpha() == 0.0; }, 1.0));
    const auto* launch = std::get_if<AppStateStartGame::LaunchGame>(&current<AppStateStartGame>().curEntry->nextState);
    ASSERT_NE(launch, nullptr);
    ASSERT_EQ(launch->catalogue, "shadow");
    ASSERT_TRUE(launch->bonus);
    press(Key::ENTER);
    ASSERT_TRUE(runUntilScreen<AppStateGame>(2.0));

    play(SolverReport::shipped().keys("shadow.chap", "1/0", "play"));
    leaveGame();

    ASSERT_NE(screen<AppStateWinGame>(), nullptr) << shownScreenName();
    EXPECT_TRUE(savedGame()->shadowLabyrinthDone);
    // The ending is given up to 60 seconds to run through before the menu appears.
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>(60.0));
    std::vector<std::string> row;
    for (const auto& entry : current<AppStateStartGame>().menu)
        row.push_back(shownText(*entry->text));
    // Shadow first, then rainbow, read from the text boxes of the first two menu entries.
    ASSERT_GE(row.size(), 2u);
    EXPECT_EQ(row[0], Language::get("play_shadow").value_or("?"));
    EXPECT_EQ(row[1], Language::get("play_rainbow").value_or("?"));
}

}  // namespace
