#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontScreenFixture.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "platform/display/Bitmap.h"
#include "platform/text/PxTextField.h"
#include "screens/AppStateStartGame.h"
#include "screens/MenuChoice.h"

namespace {

using Kind = AppStateStartGame::States::Kind;

constexpr int RIGHT = Key::RIGHT;
constexpr int LEFT = Key::LEFT;
constexpr int ENTER = Key::ENTER;
constexpr int ESCAPE = Key::ESCAPE;

class StartGameTest : public FrontScreenTest {
protected:
    AppStateStartGame& menu() { return screen<AppStateStartGame>(); }

    std::vector<std::string> labels()
    {
        std::vector<std::string> texts;
        for (const auto& entry : menu().menu)
            texts.push_back(shownText(*entry->text));
        return texts;
    }

    // Opens the menu and waits for its curtain to lift.
    void openMenu()
    {
        open(AppStateStartGame::create);
        ASSERT_TRUE(runUntil([&] { return menu().hide->alpha() == 0.0; }));
    }
};

TEST_F(StartGameTest, NewPlayer_QuestAndBackWithHelp)
{
    open(AppStateStartGame::create);
    const std::string quest = *Language::get("play_labyrinth") + " 1 / 50\n(" + *Language::get("difficulty_medium") + ")";
    EXPECT_EQ(labels(), (std::vector<std::string>{quest, *Language::get("play_back")}));
    ASSERT_NE(menu().help, nullptr);
    EXPECT_EQ(shownText(*menu().help), *Language::get("play_help"));
    EXPECT_EQ(menu().help->y(), app->stageHeight - 60);
    EXPECT_EQ(shownText(*menu().title), *Language::get("play_choice"));
}

TEST_F(StartGameTest, Row_CentredBelowTheTitleWithTheFirstEntrySelected)
{
    Save::slot().levelCount = 4;
    Save::slot().maskCount = 2;
    openMenu();
    const auto& row = menu().menu;
    ASSERT_EQ(row.size(), 4u);
    double total = 0;
    for (const auto& entry : row)
        total += entry->width();
    EXPECT_DOUBLE_EQ(menu().totalWidth, total);
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->x(), static_cast<std::int32_t>(static_cast<double>(i) * row[i]->width() + app->centerX -
                                                          total * 0.5)) << i;
        EXPECT_EQ(row[i]->y(), menu().title->y() + 140) << i;
        EXPECT_EQ(row[i]->selected->visible(), i == 0) << i;
        EXPECT_EQ(row[i]->arrow->visible(), i == 0) << i;
    }
    EXPECT_EQ(menu().curEntry, row[0]);
    EXPECT_EQ(menu().state.kind, Kind::WaitChoice);

    // The arrow of the selection bobs up to 12 pixels above its rest.
    const auto& arrow = *row[0]->arrow;
    const double rest = row[0]->arrowRestY();
    double highest = rest;
    for (int i = 0; i < 40; ++i) {
        step();
        EXPECT_LE(arrow.y(), rest + 1e-9);
        highest = std::min(highest, arrow.y());
    }
    EXPECT_NEAR(highest, rest - 12, 0.5);
    EXPECT_EQ(row[1]->arrow->y(), row[1]->arrowRestY());
}

TEST_F(StartGameTest, PreviousAndNext_WrapAlongTheRow)
{
    Save::slot().levelCount = 2;
    openMenu();
    ASSERT_EQ(menu().menu.size(), 3u);
    press(LEFT);
    step();
    EXPECT_EQ(menu().index, 2);
    EXPECT_EQ(menu().curEntry->nextState.kind, Kind::Back);
    EXPECT_TRUE(menu().menu[2]->selected->visible());
    EXPECT_FALSE(menu().menu[0]->selected->visible());
    EXPECT_EQ(menu().menu[0]->arrow->y(), menu().menu[0]->arrowRestY());
    press(RIGHT);
    step();
    EXPECT_EQ(menu().index, 0);
    press(RIGHT);
    step();
    EXPECT_EQ(menu().index, 1);
}

enum class Next { Game, Replay, Gallery, Title };

struct Launch {
    const char* name;
    bool access, rainbowDone, shadowDone;
    int moves;  // to the right, from the first entry
    Next next;
    const char* catalogue;  // for a game
    bool playRainbow;
};

class StartGameLaunchTest : public StartGameTest, public testing::WithParamInterface<Launch> {
protected:
    bool handedOver(Next next)
    {
        switch (next) {
        case Next::Game:
            return showing<GameProbe>();
        case Next::Replay:
            return showing<ReplayProbe>();
        case Next::Gallery:
            return showing<GalleryProbe>();
        case Next::Title:
            return showing<TitleProbe>();
        }
        return false;
    }
};

TEST_P(StartGameLaunchTest, ActivateFadesOutThenHandsOver)
{
    const Launch& c = GetParam();
    Save::slot().levelCount = 5;
    Save::slot().maskCount = 1;
    Save::slot().rainbowLabyrinthAccess = c.access;
    Save::slot().rainbowLabyrinthDone = c.rainbowDone;
    Save::slot().shadowLabyrinthDone = c.shadowDone;
    // What a replay left behind must not leak into a new run.
    AppStateGame::replay = true;
    AppStateGame::levelIdx = 3;
    AppStateGame::playRainbow = !c.playRainbow;
    Sound::init(0.1, 0.05);
    openMenu();
    for (int i = 0; i < c.moves; ++i) {
        press(RIGHT);
        step();
    }
    press(ENTER);
    const double fade = c.next == Next::Game ? AppStateStartGame::FADE_TO_GAME : AppStateStartGame::FADE_OUT;
    advance(fade - 0.1);
    EXPECT_TRUE(showing<AppStateStartGame>());
    EXPECT_GT(menu().hide->alpha(), 0.5);
    // Nothing counts once an entry is activated.
    press(LEFT);
    press(ESCAPE);
    ASSERT_TRUE(runUntil([&] { return handedOver(c.next); }, 1.0));
    if (c.next == Next::Game) {
        EXPECT_EQ(Chapter::currentFile, c.catalogue);
        EXPECT_EQ(AppStateGame::playRainbow, c.playRainbow);
        EXPECT_FALSE(AppStateGame::replay);
        EXPECT_EQ(AppStateGame::levelIdx, -1);
        EXPECT_FALSE(Sound::isPlayinTheme());
    } else {
        EXPECT_EQ(AppStateGame::replay, true);
        EXPECT_EQ(AppStateGame::levelIdx, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StartGameLaunchTest,
    testing::Values(Launch{"quest", false, false, false, 0, Next::Game, "chapters", false},
                    Launch{"rainbow", true, false, false, 0, Next::Game, "rainbow", true},
                    Launch{"shadow", true, true, false, 0, Next::Game, "shadow", true},
                    Launch{"bothWonShadow", false, true, true, 0, Next::Game, "shadow", true},
                    Launch{"bothWonRainbow", false, true, true, 1, Next::Game, "rainbow", true},
                    Launch{"replay", false, false, false, 1, Next::Replay, nullptr, false},
                    Launch{"gallery", false, false, false, 2, Next::Gallery, nullptr, false},
                    Launch{"back", false, false, false, 3, Next::Title, nullptr, false}),
    [](const testing::TestParamInfo<Launch>& launch) { return std::string(launch.param.name); });

TEST_F(StartGameTest, EscapeDuringTheFadeIn_LeavesForTheTitle)
{
    open(AppStateStartGame::create);
    step();
    advance(0.3);
    press(ESCAPE);
    advance(0.5);
    // The fade-in was replaced: its completion never brings the menu back.
    EXPECT_EQ(menu().state.kind, Kind::DoNothing);
    EXPECT_TRUE(runUntil([&] { return showing<TitleProbe>(); }, 1.0));
}

TEST_F(StartGameTest, DuringTheFadeIn_KeysAndPadBWaitButPadDirectionsMove)
{
    Save::slot().levelCount = 2;
    open(AppStateStartGame::create);
    step();
    press(RIGHT);
    press(ENTER);
    button(Joystick::XBOX_B);
    step();
    EXPECT_EQ(menu().index, 0);
    EXPECT_NE(menu().state.kind, Kind::WaitChoice);
    EXPECT_TRUE(showing<AppStateStartGame>());

    app->state->onRight();
    step();
    EXPECT_EQ(menu().index, 1);
    EXPECT_EQ(menu().state.kind, Kind::WaitChoice);
    EXPECT_GT(menu().hide->alpha(), 0.0);
}

TEST_F(StartGameTest, PadDirectionBeforeTheCurtainStarts_DoesNotKeepItShut)
{
    open(AppStateStartGame::create);
    app->state->onRight();
    advance(1.0);
    EXPECT_EQ(menu().hide->alpha(), 0.0);
    EXPECT_EQ(menu().state.kind, Kind::WaitChoice);
}

TEST_F(StartGameTest, PadButtons_ActivateOrLeave)
{
    openMenu();
    button(Joystick::XBOX_B);
    EXPECT_TRUE(runUntil([&] { return showing<TitleProbe>(); }, 1.5));
}

TEST_F(StartGameTest, Music_StartsSilentlyOnlyWhenNoThemePlays)
{
    Sound::init(0.1, 0.05);
    open(AppStateStartGame::create);
    step();
    EXPECT_TRUE(Sound::isPlayinTheme());
    const auto started = Sound::currentTheme;
    app.reset();
    pf::display::Lib::reset();
    open(AppStateStartGame::create);
    step();
    EXPECT_EQ(Sound::currentTheme, started);
}

TEST_F(StartGameTest, LeavingStopsTheArrow)
{
    openMenu();
    const auto arrow = menu().menu[0]->arrow;
    press(ESCAPE);
    ASSERT_TRUE(runUntil([&] { return showing<TitleProbe>(); }, 1.5));
    const double y = arrow->y();
    advance(0.5);
    EXPECT_EQ(arrow->y(), y);
}

} // namespace
