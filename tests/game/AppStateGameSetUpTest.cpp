/*
 * Tests how the playing screen builds itself on entry. It checks the quest level, counts,
 * countdown and hidden indicators read off the screen's fields. It also checks the z-order of its
 * display children and the fallback for a saved position that names no level. A parameter table
 * covers each run mode (quest, easy quest, replay, bonus and replay over bonus) together with its
 * escape menu, and a layout test covers two stage heights. Further tests cover the failure path
 * when a level has no start cell and compare the rendered screen with golden images. PlayFixture
 * supplies useQuest, enterScreen, input helpers and the diagnostics log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ParticleEngine/Flame.h"
#include "app/AppStateInter.h"
#include "app/Com.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/TextBox.h"
#include "game/LevelTimer.h"
#include "level/Button.h"
#include "level/Cell.h"
#include "level/ChapterRecord.h"
#include "level/ColorBar.h"
#include "level/LevelRecord.h"
#include "level/Map.h"
#include "level/Menu.h"
#include "level/StepsBar.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/text/PxTextField.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"
#include "screens/AppStateStartGame.h"
#include "tests/game/PlayFixture.h"

namespace {

using Game = AppStateGame;

class PlayingScreenSetUp : public PlayFixture
{};

TEST_F(PlayingScreenSetUp, QuestLevelIsBuiltUnderTheCurtain)
{
    // A win count of 4 makes the shown level number 5, as the last assertion expects.
    useQuest(1, 1);
    Save::slot().levelCount = 4;
    Game* game = enterScreen();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->initDone) << game->initFailure.value_or("");

    EXPECT_EQ(game->chapter->key, 1);
    EXPECT_EQ(game->curLevel->key, 1);
    EXPECT_EQ(game->map->name, "Fixture Hall");
    ASSERT_NE(game->curCell, nullptr);
    EXPECT_TRUE(game->curCell->type.sameKind(CellType::START()));
    EXPECT_EQ(game->requiredFire, 4);     // the level's own count on MEDIUM
    EXPECT_EQ(game->timer->seconds, 11);  // 10 x 1.1
    EXPECT_EQ(game->stepsBar->remaining, 4);
    EXPECT_FALSE(game->stepsBar->visible());
    EXPECT_EQ(game->target_1->frameName(), "target_1");
    EXPECT_DOUBLE_EQ(game->hide->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(game->blank->alpha(), 0.0);
    EXPECT_DOUBLE_EQ(game->timer->alpha(), 0.0);
    EXPECT_FALSE(game->timeBox->visible());
    EXPECT_TRUE(game->canDisplayInfo);
    EXPECT_FALSE(game->currentlyPlayingAction);
    EXPECT_EQ(game->lastActivated, nullptr);
    EXPECT_EQ(game->levelnumber->txt->text(), "5");  // the fifth level to win
    EXPECT_DOUBLE_EQ(game->levelnumber->alpha(), 0.0);
}

TEST_F(PlayingScreenSetUp, DisplayStackFollowsTheSetUpOrder)
{
    useQuest(1, 1);
    Game* game = enterScreen();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->initDone) << game->initFailure.value_or("");
    // Children in the order the set-up adds them; a child missing from the layer would not have a
    // valid index.
    const std::vector<int> order = {game->layer->getChildIndex(game->maplayer->view()),
                                    game->layer->getChildIndex(game->flame),
                                    game->layer->getChildIndex(game->uilayer->view()),
                                    game->layer->getChildIndex(game->stepsBar),
                                    game->layer->getChildIndex(game->curTargetText),
                                    game->layer->getChildIndex(game->rqText),
                                    game->layer->getChildIndex(game->timer),
                                    game->layer->getChildIndex(game->hide),
                                    game->layer->getChildIndex(game->help),
                                    game->layer->getChildIndex(game->timeBox),
                                    game->layer->getChildIndex(game->textBox),
                                    game->layer->getChildIndex(game->blank),
                                    game->layer->getChildIndex(game->chaplayer->view()),
                                    game->layer->getChildIndex(game->levelnumber),
                                    game->layer->getChildIndex(game->escapeMenu)};
    // The first index is non-negative and the list is sorted with no equal neighbours, so every
    // index is non-negative and strictly above the one before. Each child is therefore in the
    // layer and drawn over the previous one.
    EXPECT_GE(order.front(), 0);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end());
}

// A saved position the catalogue does not hold, as an edited or older save may carry, plays the
// first level instead of sending the player back to the menu at every try; the rest is kept.
TEST_F(PlayingScreenSetUp, SavedPositionThatNamesNoLevelPlaysTheFirstLevel)
{
    const struct
    {
        std::int32_t chapter;
        std::int32_t level;
        const char* diagnostic;
    } cases[] = {
        {2, 1, nullptr},  // a level of another chapter is kept
        {99, 1, "Saved game position curChapter 99, curLevel 1 names no level of the catalogue: 1, 1 used"},
        {1, 999, "Saved game position curChapter 1, curLevel 999 names no level of the catalogue: 1, 1 used"},
        {2, 2, "Saved game position curChapter 2, curLevel 2 names no level of the catalogue: 1, 1 used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "/" + std::to_string(c.level));
        // The diagnostics are cleared per case so that each count covers only this case's entry.
        diagnostics->clear();
        useQuest(c.chapter, c.level, Com::EASY);
        Save::slot().levelCount = 7;
        const Game* game = enterScreen();
        // A failed case is recorded with ADD_FAILURE and skipped rather than asserted, so the
        // remaining positions are still checked.
        if (game == nullptr || !game->initDone) {
            ADD_FAILURE() << (game != nullptr ? game->initFailure.value_or("") : "no playing screen");
            continue;
        }
        const bool known = c.diagnostic == nullptr;
        EXPECT_EQ(game->chapter->key, known ? c.chapter : 1);
        EXPECT_EQ(game->curLevel->key, known ? c.level : 1);
        EXPECT_EQ(diagnostics->count("Saved game"), known ? 0 : 1) << diagnostics->text();
        if (!known) {
            EXPECT_EQ(diagnostics->count(c.diagnostic), 1) << diagnostics->text();
        }
        // The fallback writes chapter 1 back to the slot but keeps the win count and the chosen
        // difficulty.
        EXPECT_EQ(Save::slot().curChapter, known ? c.chapter : 1);
        EXPECT_EQ(Save::slot().levelCount, 7);
        EXPECT_EQ(Save::slot().settings.difficultyLevel, Com::EASY);
    }
}

// One run mode and what it must produce: required is the fire count, seconds the countdown (0 in
// both bonus rows), number the shown level number and abandonKey the middle entry of the escape
// menu.
struct RunCase
{
    const char* name;
    bool replay;
    bool rainbow;
    std::int32_t levelIdx;
    std::int32_t difficulty;
    std::int32_t chapter;
    std::int32_t level;
    const char* mapName;
    std::int32_t required;
    std::int32_t seconds;
    const char* number;
    bool colorBarEnabled;
    const char* abandonKey;
};

class PlayingScreenRunModes : public PlayFixture, public ::testing::WithParamInterface<RunCase>
{};

TEST_P(PlayingScreenRunModes, ChooseTheirLevelCountsAndMenu)
{
    const RunCase& c = GetParam();
    Game::replay = c.replay;
    Game::playRainbow = c.rainbow;
    Game::levelIdx = c.levelIdx;
    useQuest(1, 1, c.difficulty);
    // Only a bonus run that is not a replay switches to the "rainbow" catalogue; a replay over the
    // bonus plays its level from the quest catalogue.
    if (c.rainbow && !c.replay)
        Chapter::use("rainbow");
    Game* game = enterScreen();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->initDone) << game->initFailure.value_or("");
    EXPECT_EQ(game->chapter->key, c.chapter);
    EXPECT_EQ(game->curLevel->key, c.level);
    EXPECT_EQ(game->map->name, c.mapName);
    EXPECT_EQ(game->requiredFire, c.required);
    EXPECT_EQ(game->timer->seconds, c.seconds);
    EXPECT_EQ(game->levelnumber->txt->text(), c.number);
    EXPECT_EQ(game->colorBar->enabled, c.colorBarEnabled);

    const std::vector<std::string> keys = {"escape_continue", c.abandonKey, "escape_quit"};
    ASSERT_EQ(game->escapeMenu->buttons.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(game->escapeMenu->buttons[i]->text_key, keys[i]);
        EXPECT_EQ(game->escapeMenu->buttons[i]->txt->text(), Language::get(keys[i]).value_or("?"));
    }
    // The entries are triggered as abandon, quit, then continue, so each assertion sees a
    // different state replace the previous one.
    game->escapeMenu->buttons[1]->action();
    EXPECT_TRUE(game->state.is<Game::AbandonGame>());
    game->escapeMenu->buttons[2]->action();
    EXPECT_TRUE(game->state.is<Game::ExitApp>());
    game->escapeMenu->buttons[0]->action();
    EXPECT_TRUE(game->state.is<Game::ResumeGame>());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayingScreenRunModes,
    ::testing::Values(
        RunCase{"quest", false, false, -1, Com::MEDIUM, 1, 1, "Fixture Hall", 4, 11, "1", true, "escape_back"},
        RunCase{"quest_on_easy", false, false, -1, Com::EASY, 1, 1, "Fixture Hall", 3, 15, "1", true, "escape_back"},
        RunCase{"replay", true, false, 3, Com::MEDIUM, 2, 1, "Fixture Garden", 1, 3, "4", true, "escape_back"},
        // The level is the replay's; the countdown, the colour bar and the menu follow the bonus flag.
        RunCase{"replay_over_bonus", true, true, 0, Com::MEDIUM, 1, 1, "Fixture Hall", 4, 0, "1", false,
                "escape_abandon"},
        RunCase{"bonus", false, true, -1, Com::MEDIUM, 1, 0, "rainbow", 1, 0, "1", false, "escape_abandon"}),
    [](const ::testing::TestParamInfo<RunCase>& param) { return std::string(param.param.name); });

class PlayingScreenLayout : public PlayFixture, public ::testing::WithParamInterface<int>
{
protected:
    // The stage height comes from the test parameter, and the fixture's own drawing is turned off.
    Options startOptions() const override { return Options{.height = GetParam(), .draw = false}; }
};

TEST_P(PlayingScreenLayout, FollowsTheStageHeight)
{
    const int height = GetParam();
    useQuest(1, 1);
    Game* game = enterScreen();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->initDone) << game->initFailure.value_or("");
    const App& application = *App::instance;
    const double stageHeight = height;
    // The steps bar sits 95 above its own height from the bottom on a stage taller than 700, and
    // 75 otherwise. At 800 that is y = 800 - h - 95; at 700 it is 700 - h - 75.
    EXPECT_DOUBLE_EQ(game->stepsBar->y(), stageHeight - game->stepsBar->height() - (height > 700 ? 95 : 75));
    EXPECT_DOUBLE_EQ(game->stepsBar->x(), application.centerAsset(game->stepsBar->width()));
    // On the 700-high stage the timer sits 20 below the colour bar; on the 800-high stage it sits
    // level with it.
    EXPECT_DOUBLE_EQ(game->timer->y(), game->colorBar->y + (height > 700 ? 0 : 20));
    EXPECT_DOUBLE_EQ(game->timer->x(), application.centerAsset(game->timer->width()));
    EXPECT_DOUBLE_EQ(game->help->y(), stageHeight - 50);
    EXPECT_DOUBLE_EQ(game->timeBox->y(), Game::TIMEBOX_Y);
    EXPECT_DOUBLE_EQ(game->target_1->x(), 200);
    EXPECT_DOUBLE_EQ(game->target_1->y(), 100);
    EXPECT_DOUBLE_EQ(game->curTargetText->y(), 100 + game->target_1->height() + 5);
    EXPECT_DOUBLE_EQ(game->rqText->y(), game->curTargetText->y());
    const auto& first = *game->escapeMenu->buttons.front();
    EXPECT_DOUBLE_EQ(first.x(), application.centerAsset(game->escapeMenu->width()));
    // The menu is placed while its entries all stand at its origin: one entry high.
    EXPECT_DOUBLE_EQ(first.y(), application.centerAsset(first.height(), false));
}

INSTANTIATE_TEST_SUITE_P(Stage, PlayingScreenLayout, ::testing::Values(800, 700));

TEST_F(PlayingScreenSetUp, LevelWithoutStartCellLeavesForTheStartGameMenu)
{
    // Level 3 of chapter 1 in the fixture has no start cell, so init stops with initDone false.
    useQuest(1, 3);
    Game* game = enterScreen();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->initDone);
    EXPECT_EQ(game->initFailure, "No Start Cell found !");
    // Input before the first update touches nothing init did not make.
    press(Key::ESCAPE);
    press(Key::RIGHT);
    button(Joystick::XBOX_A);
    // The failed set-up reaches the start-game menu by way of the interstitial screen, and its
    // reason is logged once.
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>(2.0));
    EXPECT_TRUE(switchedTo(AppStateInter::create));
    EXPECT_EQ(diagnostics->count("No Start Cell found !"), 1) << diagnostics->text();
}

TEST_F(PlayingScreenSetUp, GoldenRightAfterSetUp)
{
    useQuest(1, 1);
    Game* game = enterScreen();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->initDone) << game->initFailure.value_or("");
    expectGolden("tests/game/golden", "set_up.png");
    // Under the curtain: the colour bar and the hidden indicators, as the opening lifts it.
    game->hide->setAlpha(0.0);
    expectGolden("tests/game/golden", "set_up_uncovered.png");
}

}  // namespace
