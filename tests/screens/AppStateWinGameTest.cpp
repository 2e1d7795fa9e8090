/*
 * Tests the closing screen after a win. It shows the language's "end" lines one at a time, each
 * visible for eight seconds with half a second between, then silences the theme and closes its
 * curtain onto the start-game menu. The tests time this against the clock. They check that
 * activate cuts only a shown line, that every state handles every key, and that Escape and the pad
 * are ignored. They also cover a language with no lines and the frame-rate gate on the mask.
 * threeLines replaces the language table, so the text checks don't depend on the game's own lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/sys/Clock.h"
#include "screens/AppStateStartGame.h"
#include "screens/AppStateWinGame.h"
#include "tests/support/GameHarness.h"

namespace {

using WinGame = AppStateWinGame;

class WinGameTest : public GameHarness
{
protected:
    AppStateWinGame& ending() { return current<AppStateWinGame>(); }
    App& app() { return *App::instance; }

    void enter() { startAt(AppStateWinGame::create, {.draw = false}); }

    // A language whose closing lines are these three.
    static void threeLines() { Language::load({{"en", "end=1,2,3\nend-1=First\nend-2=Second\nend-3=Third\n"}}); }

    std::string shown() { return shownText(*ending().textBox); }
};

// The game's own closing lines in order, eight seconds each and half a second between them,
// then the music fades and the curtain closes.
TEST_F(WinGameTest, Lines_EightSecondsEachThenTheStartGameMenu)
{
    enter();
    const auto lines = Language::getArray("end");
    ASSERT_TRUE(lines && lines->size() >= 2);
    Sound::playTheme("end_of_war");
    const double opened = pf::sys::Clock::now();
    EXPECT_EQ(ending().mask->x(), app().centerAsset(ending().mask->width()));
    EXPECT_EQ(ending().hide->alpha(), 1.0);
    for (std::size_t i = 0; i < lines->size(); ++i) {
        SCOPED_TRACE(i);
        // The first line must appear once the 1-second opening curtain has lifted. Each later line
        // must appear within 8.6 seconds, which is eight shown plus a half-second gap, with some
        // margin.
        ASSERT_TRUE(runUntil([&] { return shown() == (*lines)[i]; }, i == 0 ? 1.1 : 8.6, "the line"));
        EXPECT_EQ(ending().textBox->y(), 50);
        EXPECT_EQ(ending().textBox->alpha(), 1.0);
        const double from = pf::sys::Clock::now();
        ASSERT_TRUE(runUntil([&] { return ending().textBox->alpha() == 0.0; }, 8.1, "the line hidden"));
        // Each line stays up for about eight seconds before its alpha reaches zero.
        EXPECT_NEAR(pf::sys::Clock::now() - from, 8.0, 0.1);
    }
    ASSERT_TRUE(runUntil([&] { return ending().hide->alpha() > 0.0; }, 0.6, "the closing curtain"));
    EXPECT_EQ(sounds->currentTheme(), "");
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>(1.1));
    // A few frames more than the tweens and the waits: each change of state waits for a frame.
    const double expected = 1.0 + 8.5 * static_cast<double>(lines->size()) + 1.0;
    EXPECT_GE(pf::sys::Clock::now() - opened, expected);
    EXPECT_LE(pf::sys::Clock::now() - opened, expected + 0.1 * static_cast<double>(lines->size() + 1));
    // Only this screen and the start-game menu are recorded, with nothing in between.
    EXPECT_EQ(history().size(), 2u);  // no interstitial screen
}

TEST_F(WinGameTest, Activate_CutsOnlyAShownLine)
{
    enter();
    threeLines();
    frame();
    // Space during the opening curtain is ignored, so at 1.1 seconds the first line is shown as
    // usual.
    press(Key::SPACE);
    advance(1.1);
    EXPECT_EQ(shown(), "First");
    advance(1.0);
    // Space while a line waits hides it within one frame.
    press(Key::SPACE);
    frame();
    EXPECT_EQ(ending().textBox->alpha(), 0.0);
    // Space in the gap does not skip the next line: Second still appears and stays for at least
    // two seconds.
    press(Key::SPACE);  // during the half second without text
    ASSERT_TRUE(runUntil([&] { return shown() == "Second"; }, 0.6, "the second line"));
    EXPECT_TRUE(std::holds_alternative<WinGame::WaitText>(ending().state));
    advance(2.0);
    EXPECT_EQ(shown(), "Second");
}

// In every state each key is harmless: only activate while a line waits moves on, to
// hiding that line; the other states and keys leave the state as it is.
TEST_F(WinGameTest, KeysInEveryState_OnlyActivateCutsAWaitingLine)
{
    enter();
    threeLines();
    struct Case
    {
        const char* name;
        WinGame::States state;
    };
    const std::vector<Case> cases = {
        {"Init", WinGame::Init{}},
        {"DoNothing", WinGame::DoNothing{}},
        {"End", WinGame::End{}},
        {"NextIntro", WinGame::NextIntro{std::vector<std::string>{"x"}, WinGame::End{}}},
        {"ShowText", WinGame::ShowText{"x", 1.0, WinGame::End{}}},
        {"WaitText", WinGame::WaitText{WinGame::End{}}},
        {"HideText", WinGame::HideText{WinGame::End{}}},
    };
    // The variant index of HideText, which is the only state a key may lead to.
    const std::size_t hideText = WinGame::States(WinGame::HideText{WinGame::End{}}).index();
    for (const Case& c : cases) {
        for (const std::int32_t key : {Key::SPACE, Key::ENTER, Key::ESCAPE, static_cast<std::int32_t>('x')}) {
            SCOPED_TRACE(std::string(c.name) + " key " + std::to_string(key));
            // Each state is forced directly and fed each key through onKeyDown, independent of the
            // timeline.
            ending().state = c.state;
            pf::display::KeyboardEvent event(pf::display::KeyboardEvent::KEY_DOWN, key);
            ASSERT_NO_THROW(ending().onKeyDown(event));
            // Only WaitText together with a key bound to activate changes the state, to HideText.
            const bool cuts = c.state.index() == WinGame::States(WinGame::WaitText{WinGame::End{}}).index() &&
                              Key::is("activate", key);
            EXPECT_EQ(ending().state.index(), cuts ? hideText : c.state.index());
            // A frame then runs in the forced state, to show the state and key pair doesn't throw.
            ASSERT_NO_THROW(frame());
        }
    }
}

// Neither Escape nor the pad ends the ending or cuts a line.
TEST_F(WinGameTest, EscapeAndPadButtons_Ignored)
{
    enter();
    threeLines();
    press(Key::ESCAPE);
    advance(1.1);
    ASSERT_EQ(shown(), "First");
    press(Key::ESCAPE);
    button(Joystick::XBOX_A);
    button(Joystick::XBOX_B);
    frame();
    EXPECT_TRUE(std::holds_alternative<WinGame::WaitText>(ending().state));
    EXPECT_EQ(ending().textBox->alpha(), 1.0);
    EXPECT_EQ(ending().hide->alpha(), 0.0);
    advance(6.0);
    EXPECT_EQ(shown(), "First");
}

TEST_F(WinGameTest, NoClosingLines_EndAfterTheOpeningCurtain)
{
    enter();
    // With no "end" lines, nothing is ever shown and the curtain starts closing right after the
    // opening one.
    Language::load({{"en", "other=x\n"}});
    advance(1.2);
    EXPECT_EQ(shown(), "");
    EXPECT_GT(ending().hide->alpha(), 0.0);
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>(1.1));
}

TEST_F(WinGameTest, Mask_BreathesOnlyAt50FramesASecondOrMore)
{
    enter();
    // At the harness's normal rate, 62 frames move the phase and set the scale from it. Steps at
    // 45 a second then freeze both.
    for (int i = 0; i < 62; ++i)
        frame();
    EXPECT_GT(ending().sinidx, 0.0);
    EXPECT_NEAR(ending().mask->scaleX(), 1 + 0.009 * std::cos(ending().sinidx), 1e-9);
    for (int i = 0; i < 50; ++i)
        step(1.0 / 45);
    const double phase = ending().sinidx;
    const double y = ending().mask->y();
    step(1.0 / 45);
    EXPECT_EQ(ending().sinidx, phase);
    EXPECT_EQ(ending().mask->y(), y);
}

}  // namespace
