/*
 * Plays one level through PlayFixture and checks the escape menu. The countdown stands still while
 * the menu is open and loses no time when it closes. The cursor wraps both ways and starts on the
 * first button each time, and the menu cannot open during a selection flame or a teleport flash.
 * Abandoning leads to the start-game menu or the title and leaves the save file unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "level/Button.h"
#include "level/Menu.h"
#include "platform/display/Bitmap.h"
#include "tests/game/PlayFixture.h"

namespace {

const std::int32_t R = Key::RIGHT;

// Reds to pair above neutral cells, a teleport pair on the right: the countdown starts once
// the reds are paired.
//  0 1 2 3 4
//  5 6 7 8 9
const PlayFixture::Level LEVEL{"SS-red-red-TT-TT\nNN-NN-NN-NN-NN", 99, "t=\"60\" m=\"2\""};

class EscapeScenarioTest : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        Save::slot().levelCount = 10;
    }

    // A fatal assertion inside this helper ends only the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void openMenu()
    {
        press(Key::ESCAPE);
        ASSERT_TRUE(runUntil([this] { return in<Game::WaitExitMenu>(); }, 3.0, "the escape menu"));
    }

    std::int32_t cursor() const { return game().escapeMenu->button_index; }
};

TEST_F(EscapeScenarioTest, TheCountdownStandsStillWhileTheMenuIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(play(LEVEL));
    // Before the gathering it never starts.
    ASSERT_NO_FATAL_FAILURE(openMenu());
    // Space on button 0 closes the menu and goes back to ChooseMove.
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "ChooseMove"));
    EXPECT_FALSE(game().timer->started);

    ASSERT_NO_FATAL_FAILURE(reachGathering());
    // Half a second into a second of the count.
    const std::int32_t before = game().timer->doneSoFar;
    // Waits for a second to tick, then half a second more, so counted is taken halfway through a
    // second.
    ASSERT_TRUE(runUntil([&] { return game().timer->doneSoFar > before; }, 2.0, "a counted second"));
    advance(0.5);
    const std::int32_t counted = game().timer->doneSoFar;
    ASSERT_NO_FATAL_FAILURE(openMenu());
    advance(5.0);
    // The timer stays stopped through five seconds with the menu open.
    EXPECT_FALSE(game().timer->started);
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "ChooseMove"));
    EXPECT_EQ(game().timer->doneSoFar, counted) << "still from the key press until the curtain has lifted";
    EXPECT_TRUE(game().timer->started);
    // An alpha of zero shows the curtain has fully lifted.
    EXPECT_DOUBLE_EQ(game().hide->alpha(), 0.0);
    // The menu cost nothing: the second under way goes on from its half.
    advance(0.4);
    EXPECT_EQ(game().timer->doneSoFar, counted);
    advance(0.2);
    EXPECT_EQ(game().timer->doneSoFar, counted + 1);
}

TEST_F(EscapeScenarioTest, TheCursorGoesRoundBothWaysAndStartsOnContinueAtEachOpening)
{
    ASSERT_NO_FATAL_FAILURE(play(LEVEL));
    ASSERT_NO_FATAL_FAILURE(openMenu());
    EXPECT_EQ(cursor(), 0);
    // Down runs 1, 2 and wraps to 0, so there are three buttons; Up from 0 wraps to 2.
    for (const std::int32_t expected : {1, 2, 0}) {
        press(Key::DOWN);
        EXPECT_EQ(cursor(), expected);
    }
    press(Key::UP);
    EXPECT_EQ(cursor(), 2);
    press(Key::UP);
    EXPECT_EQ(cursor(), 1);
    // Escape does nothing in the menu.
    press(Key::ESCAPE);
    EXPECT_TRUE(in<Game::WaitExitMenu>());
    EXPECT_EQ(cursor(), 1);
    // Up from 1 reaches 0, and Space continues the game.
    press(Key::UP);
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "ChooseMove"));

    ASSERT_NO_FATAL_FAILURE(openMenu());
    // The menu reopens on button 0, whatever was chosen before; Up then wraps to 2, and Space on
    // it ends the program.
    EXPECT_EQ(cursor(), 0);
    press(Key::UP);
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return ended(); }, 3.0, "the end of the program"));
}

TEST_F(EscapeScenarioTest, NeitherEscapeNorPadBOpensTheMenuDuringAnAnimation)
{
    ASSERT_NO_FATAL_FAILURE(play(LEVEL));
    // The flame of a selection rises.
    step(R);
    // The Space starts the selection's flame; Escape and pad B during it must be dropped, and half
    // a second later still no menu has opened.
    press(Key::SPACE);
    press(Key::ESCAPE);
    button(Joystick::XBOX_B);
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "ChooseMove"));
    advance(0.5);
    EXPECT_TRUE(choosing());

    // A teleport's white flash.
    steps({R, R});
    // Space on the teleport at cell 3, then Escape and B 0.2 seconds into the flash; the mask
    // lands on cell 4 with no menu.
    press(Key::SPACE);
    advance(0.2);
    press(Key::ESCAPE);
    button(Joystick::XBOX_B);
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "ChooseMove"));
    EXPECT_EQ(cellIdx(), 4);
    advance(0.5);
    EXPECT_TRUE(choosing());

    // Pad B in ChooseMove opens it.
    button(Joystick::XBOX_B);
    ASSERT_TRUE(runUntil([this] { return in<Game::WaitExitMenu>(); }, 3.0, "the escape menu"));
}

// label is the text key of the menu's second button; toStartGame picks the start-game menu over
// the title.
struct AbandonCase
{
    const char* name;
    bool bonus;
    std::int32_t maskCount;
    const char* label;
    bool toStartGame;
};

TEST_F(EscapeScenarioTest, AbandoningLeavesForTheStartGameMenuOrTheTitleAndSavesNothing)
{
    const AbandonCase cases[] = {
        {"quest, masks collected", false, 3, "escape_back", true},
        {"quest, no mask yet", false, 0, "escape_back", false},
        {"bonus run", true, 3, "escape_abandon", true},
    };
    for (const AbandonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the waiting screen, so the cases share no game.
        App::instance->setState(WaitingScreen::create);
        App::instance->enterNextState();
        Save::slot().maskCount = c.maskCount;
        Game::playRainbow = c.bonus;
        if (c.bonus) {
            Chapter::setChapters("rainbow", "<chapters><chapter key=\"1\" name=\"bonus\"><levels>"
                                            "<level key=\"0\">SS-XX</level></levels></chapter></chapters>");
            Chapter::use("rainbow");
            ASSERT_NO_FATAL_FAILURE(enterGame());
            ASSERT_NO_FATAL_FAILURE(reachPlay());
        } else {
            ASSERT_NO_FATAL_FAILURE(play(LEVEL));
        }
        // Saving the settings first makes the snapshot current; the file must be identical after
        // abandoning.
        Save::saveSettings();
        const std::string before = saveFile();
        step(R);
        ASSERT_NO_FATAL_FAILURE(openMenu());
        EXPECT_EQ(game().escapeMenu->buttons.at(1)->txt->text(), textFor(c.label));
        // Down moves to the second button, whose label was just checked, and Space chooses it.
        press(Key::DOWN);
        press(Key::SPACE);
        // A quest with no mask yet leads to the title; the other cases lead to the start-game
        // menu.
        const ScreenClass next = c.toStartGame ? Screens::get().startGame : Screens::get().title;
        // Counting the history first makes the wait look only at screens entered after the press.
        const std::size_t entered = history().size();
        ASSERT_TRUE(
            runUntil([&] { return history().size() > entered && history().back() == next; }, 5.0, "the next screen"));
        EXPECT_EQ(saveFile(), before);
        // Reset so that a later case does not run as a bonus run.
        Game::playRainbow = false;
    }
}

}  // namespace
