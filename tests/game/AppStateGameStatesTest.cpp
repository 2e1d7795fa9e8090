/*
 * Tests the playing screen's state machine, a variant of state values in which many states carry
 * the state that follows them. The checks cover the variant's index order, and a time-out that
 * overrides any state, including a tween completion falling in the same frame. They also cover the
 * intro texts and their haiku sound, the non-blocking info notice and the Continue/RestartTimer
 * reset. The last tests check the countdown's pending pause and how opening the escape menu drops
 * it. The fixture enters the first quest level once per test, and frames are run through the
 * fixture or by hand in a chosen order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Sound.h"
#include "app/TextBox.h"
#include "game/LevelTimer.h"
#include "platform/sys/Clock.h"
#include "platform/text/PxTextField.h"
#include "platform/tween/Actuate.h"
#include "screens/AppStateStartGame.h"
#include "tests/game/PlayFixture.h"

namespace {

using Game = AppStateGame;

class PlayingScreenStates : public PlayFixture
{
protected:
    // The fixture's first quest level, set up, drawn without frames of its own.
    Game* game = nullptr;

    // A fatal failure here ends SetUp, and gtest then skips the test body, so the body never sees
    // a null or half-built screen.
    void SetUp() override
    {
        PlayFixture::SetUp();
        useQuest(1, 1);
        game = enterScreen();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->initDone) << game->initFailure.value_or("");
    }

    // The text box can lack a text field, in which case an empty string is returned.
    std::string shownText() const { return game->textBox->txt ? game->textBox->txt->text() : std::string(); }

    // The countdown runs out at its next update.
    void countdownAtItsEnd()
    {
        // The countdown is started and then marked as fully spent, so its next update finds no
        // time left.
        game->timer->start();
        game->timer->doneSoFar = game->timer->seconds;
    }

    // One frame run by hand, in the order asked: the tweens first or the screen first.
    void frameInOrder(bool tweensFirst)
    {
        // One frame is 1/62 s. Whether the tweens run before or after the screen's update decides
        // which of a completion and a time-out is seen first.
        pf::sys::Clock::advance(1.0 / 62.0);
        if (tweensFirst)
            pf::tween::Actuate::update();
        game->update();
        if (!tweensFirst)
            pf::tween::Actuate::update();
    }
};

// One value of every constructor, in declaration order.
std::vector<Game::States> everyState()
{
    // The order must match the variant's declaration order: the test below checks each value's
    // index against its position, and the count against the variant size.
    return {Game::Continue{Game::ChooseMove{}},
            Game::RestartTimer{Game::ChooseMove{}},
            Game::ShowFace{"HD_neutral_mask", Game::ChooseMove{}, nullptr},
            Game::NextIntro{Game::Texts{{std::string("a")}}, Game::ChooseMove{}},
            Game::WaitIron{},
            Game::AutoMove{MOVE::MOVE_LEFT, 1},
            Game::ChooseMove{},
            Game::FlameUp{true, Game::ChooseMove{}},
            Game::Teleport{1},
            Game::BlankFlash{nullptr},
            Game::BackToStart{},
            Game::Eject{},
            Game::ShowText{"text", 11, Game::ChooseMove{}},
            Game::WaitText{Game::ChooseMove{}},
            Game::HideText{Game::ChooseMove{}},
            Game::RemoveCurtain{Game::Start{}, 1},
            Game::Start{},
            Game::StartGather{},
            Game::Gather{"gather"},
            Game::DisplayInfo{"info", Game::ChooseMove{}, 0},
            Game::Win{},
            Game::EndGame{AppStateStartGame::create},
            Game::DoNothing{},
            Game::VoidState{},
            Game::NewMaskIntro{CellType::IRON()},
            Game::LevelNumber{Game::ChooseMove{}},
            Game::TimeUp{},
            Game::EndTimeUp{},
            Game::WaitExitMenu{},
            Game::ExitMenu{},
            Game::ResumeGame{},
            Game::AbandonGame{},
            Game::ExitApp{}};
}

TEST(PlayingScreenStateValues, ConstructorsKeepTheirDeclarationIndex)
{
    const auto states = everyState();
    ASSERT_EQ(states.size(), std::variant_size_v<Game::States::variant>);
    for (std::size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(states[i].index(), i);
    // A chain is one value: the states it carries come back as they were given.
    const Game::States chain = Game::NextIntro{std::nullopt, Game::LevelNumber{Game::RemoveCurtain{Game::Start{}, 1}}};
    const auto& level = chain.as<Game::NextIntro>().next->as<Game::LevelNumber>();
    EXPECT_DOUBLE_EQ(level.next->as<Game::RemoveCurtain>().time, 1);
    EXPECT_TRUE(level.next->as<Game::RemoveCurtain>().next->is<Game::Start>());
}

class TimeOutPreempts : public PlayingScreenStates, public ::testing::WithParamInterface<std::size_t>
{};

TEST_P(TimeOutPreempts, WhateverTheState)
{
    // The Range instantiation runs this once for each index of the variant.
    game->state = everyState().at(GetParam());
    countdownAtItsEnd();
    frame();
    EXPECT_TRUE(game->state.is<Game::TimeUp>());
    EXPECT_TRUE(game->timeUp);
    EXPECT_TRUE(game->timer->done);
    EXPECT_FALSE(game->launchedTimeUp);  // its handler runs at the next frame
    frame();
    EXPECT_TRUE(game->launchedTimeUp);
}

INSTANTIATE_TEST_SUITE_P(EveryConstructor, TimeOutPreempts,
                         ::testing::Range<std::size_t>(0, std::variant_size_v<Game::States::variant>));

class TimeOutAndCompletion : public PlayingScreenStates, public ::testing::WithParamInterface<bool>
{};

TEST_P(TimeOutAndCompletion, InTheSameFrameTheTimeOutWins)
{
    const bool tweensFirst = GetParam();
    // A text on its way out: its completion will ask for the next state, ChooseMove.
    game->state = Game::HideText{Game::ChooseMove{}};
    frameInOrder(tweensFirst);
    // The hide step leaves the machine in VoidState while the fade runs, until the fade's
    // completion asks for ChooseMove.
    ASSERT_TRUE(game->state.is<Game::VoidState>());
    // The clock is moved on before the countdown is forced to its end, so in the next frame the
    // fade's completion and the time-out fall due together.
    pf::sys::Clock::advance(0.5);
    countdownAtItsEnd();
    frameInOrder(tweensFirst);
    EXPECT_TRUE(game->state.is<Game::TimeUp>());
    EXPECT_TRUE(game->timeUp);
    // A completion that sets a state of its own is overruled at the next update.
    game->state = Game::FlameUp{false, Game::ChooseMove{}};
    game->continueWith(Game::ChooseMove{});
    game->continueWith(Game::Continue{Game::ChooseMove{}});
    EXPECT_TRUE(game->state.is<Game::FlameUp>());
    frameInOrder(tweensFirst);
    EXPECT_TRUE(game->launchedTimeUp);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, TimeOutAndCompletion, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "TweensFirst" : "ScreenFirst");
                         });

TEST_F(PlayingScreenStates, TimeOutHandsOverToTheStartGameMenu)
{
    game->timer->start();
    // The wait allows the countdown's full length plus two seconds.
    ASSERT_TRUE(runUntil([this] { return game->timeUp; }, game->timer->seconds + 2.0, "the time-out"));
    EXPECT_TRUE(game->state.is<Game::TimeUp>());
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>(10.0));
}

TEST_F(PlayingScreenStates, NextIntroWithoutTextsEntersItsNextStateOneFrameLater)
{
    struct Case
    {
        const char* name;
        Game::Texts texts;
        bool bypass;
    };
    // A null list, an empty list and texts skipped through bypassTexts must all hand over to the
    // next state at once, with no text and no sound.
    const Case cases[] = {
        {"null", std::nullopt, false},
        {"empty", Game::Texts{std::vector<pf::sys::NullableText>{}}, false},
        {"bypassed", Game::Texts{{std::string("one"), std::string("two")}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->bypassTexts = c.bypass;
        game->state = Game::NextIntro{c.texts, Game::WaitIron{}};
        frame();
        EXPECT_TRUE(game->state.is<Game::WaitIron>());
        EXPECT_EQ(shownText(), "");
        EXPECT_TRUE(sounds->effects().empty());
    }
}

TEST_F(PlayingScreenStates, NextIntroShowsEachTextUntilDismissedWithOneHaiku)
{
    // The second text is null; the test expects it to be shown as an empty string.
    game->state = Game::NextIntro{Game::Texts{{std::string("first"), std::nullopt}}, Game::WaitIron{}};
    frame();
    ASSERT_TRUE(game->state.is<Game::ShowText>());
    EXPECT_EQ(*game->state.as<Game::ShowText>().text, "first");
    frame();
    ASSERT_TRUE(game->state.is<Game::WaitText>());
    EXPECT_EQ(shownText(), "first");
    EXPECT_DOUBLE_EQ(game->textBox->alpha(), 1.0);
    advance(3.0);
    EXPECT_TRUE(game->state.is<Game::WaitText>());  // a text waits for the player

    // Dismissal is simulated by setting HideText with the waiting state's own next state.
    game->state = Game::HideText{game->state.as<Game::WaitText>().next};
    frame();
    EXPECT_TRUE(game->state.is<Game::VoidState>());
    frame();
    EXPECT_DOUBLE_EQ(game->textBox->alpha(), 0.0);  // gone at the first step
    advance(0.45);
    EXPECT_TRUE(game->state.is<Game::VoidState>());
    // Half a second after the text went, the next one is shown.
    ASSERT_TRUE(runUntil([this] { return game->state.is<Game::WaitText>(); }, 0.2, "the second text"));
    EXPECT_EQ(shownText(), "");  // a missing text shows as nothing
    EXPECT_DOUBLE_EQ(game->textBox->alpha(), 1.0);
    EXPECT_EQ(sounds->count("haiku"), 1);
    // After 0.6 s and one frame the last text is gone, and the chain reaches WaitIron without
    // another text being shown.
    game->state = Game::HideText{game->state.as<Game::WaitText>().next};
    advance(0.6);
    frame();
    EXPECT_TRUE(game->state.is<Game::WaitIron>());
}

TEST_F(PlayingScreenStates, DisplayInfoLetsPlayGoOnAndShowsAfterItsHold)
{
    game->state = Game::DisplayInfo{"notice", Game::ChooseMove{}, 1.0};
    frame();
    // The notice does not hold the machine: its next state is entered in the same frame, and
    // canDisplayInfo stays false while the notice is up.
    EXPECT_TRUE(game->state.is<Game::ChooseMove>());
    EXPECT_TRUE(game->timeBox->visible());
    EXPECT_EQ(game->timeBox->txt->text(), "notice");
    EXPECT_FALSE(game->canDisplayInfo);

    // A second notice while the first runs: its next state, never its text.
    game->state = Game::DisplayInfo{"second", Game::WaitIron{}, 0.0};
    frame();
    EXPECT_TRUE(game->state.is<Game::WaitIron>());
    EXPECT_EQ(game->timeBox->txt->text(), "notice");

    advance(1.3);  // within the 1.4 s hold
    EXPECT_DOUBLE_EQ(game->timeBox->alpha(), 0.0);
    advance(0.15);  // the fade has begun at full opacity
    EXPECT_GT(game->timeBox->alpha(), 0.8);
    advance(0.4);
    EXPECT_FALSE(game->timeBox->visible());
    // Once the fade has hidden the box, its alpha is back at 1 and canDisplayInfo is true again,
    // ready for the next notice.
    EXPECT_DOUBLE_EQ(game->timeBox->alpha(), 1.0);
    EXPECT_TRUE(game->canDisplayInfo);
}

TEST_F(PlayingScreenStates, ContinueAndRestartTimerReopenPlay)
{
    // Continue clears the playing-action flag and the help text but not keypressed; the following
    // RestartTimer clears keypressed and restarts the countdown.
    game->currentlyPlayingAction = true;
    game->keypressed = true;
    game->help->write("hint", 100);
    game->state = Game::Continue{Game::RestartTimer{Game::ChooseMove{}}};
    frame();
    EXPECT_TRUE(game->state.is<Game::RestartTimer>());
    EXPECT_FALSE(game->currentlyPlayingAction);
    EXPECT_EQ(game->help->txt->text(), "");
    EXPECT_TRUE(game->keypressed);
    // The timer is stopped here so that started being true afterwards shows RestartTimer restarted
    // it.
    game->timer->start();
    game->timer->stop();
    frame();
    EXPECT_TRUE(game->state.is<Game::ChooseMove>());
    EXPECT_FALSE(game->keypressed);
    EXPECT_TRUE(game->timer->started);
}

TEST_F(PlayingScreenStates, PausePendingRunsOutWhileTheBarIsStill)
{
    game->timer->start();
    game->timer->makePause();
    // Just before PAUSE the timer is still stopped; 0.4 s later PAUSE has passed, the timer has
    // restarted and its pending pause is cleared.
    advance(LevelTimer::PAUSE - 0.2);
    EXPECT_FALSE(game->timer->started);
    advance(0.4);
    EXPECT_TRUE(game->timer->started);
    EXPECT_EQ(game->timer->pause, nullptr);
}

TEST_F(PlayingScreenStates, OpeningTheEscapeMenuDropsAPendingPause)
{
    game->timer->start();
    game->timer->makePause();
    game->state = Game::ChooseMove{};
    // Opening the menu sets ExitMenu and keypressed. While the menu waits, even PAUSE + 1 s leaves
    // the timer stopped with no pause pending, until resume is called.
    game->openExitMenu();
    EXPECT_TRUE(game->state.is<Game::ExitMenu>());
    EXPECT_TRUE(game->keypressed);
    game->state = Game::WaitExitMenu{};
    advance(LevelTimer::PAUSE + 1.0);
    EXPECT_FALSE(game->timer->started);
    EXPECT_EQ(game->timer->pause, nullptr);
    game->timer->resume();
    EXPECT_TRUE(game->timer->started);
}

}  // namespace
