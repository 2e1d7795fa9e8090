#include <gtest/gtest.h>

#include "app/Key.h"
#include "app/Save.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "level/Chapter.h"
#include "level/ChapterRecord.h"
#include "level/LevelRecord.h"
#include "level/Map.h"
#include "screens/AppStateStartGame.h"
#include "tests/support/GameHarness.h"

namespace {

// The shipped quest catalogue, entered from the start-game menu as the player does.
class PlayingScreenQuest : public GameHarness
{};

TEST_F(PlayingScreenQuest, ShippedLevelIsSetUpAndItsTimeOutHandsOver)
{
    startAt(Screens::get().startGame);
    // The first level of the catalogue whose level fixes its own time.
    Chapter::use("chapters");
    const auto chapter = Chapter::load(Chapter::FIRSTCHAPTER);
    ASSERT_TRUE(chapter->levels.has_value());
    std::shared_ptr<LevelRecord> timed;
    for (const auto& level : *chapter->levels)
        if (level->time.value_or(0) > 0) {
            timed = level;
            break;
        }
    ASSERT_NE(timed, nullptr) << "no level of the first chapter gives its own time";
    Save::slot().curChapter = *chapter->key;
    Save::slot().curLevel = *timed->key;
    Save::saveSettings();
    AppStateGame::replay = true;  // the launch clears what an older run left
    AppStateGame::levelIdx = 5;

    // The menu takes the key once its curtain has lifted; the launch fades out for 0.8 s.
    advance(1.0);
    press(Key::ENTER);
    ASSERT_TRUE(runUntilScreen<AppStateGame>(2.0));
    AppStateGame* game = screen<AppStateGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->initDone) << game->initFailure.value_or("") << diagnostics->text();
    EXPECT_FALSE(AppStateGame::replay);
    EXPECT_FALSE(AppStateGame::playRainbow);
    EXPECT_EQ(AppStateGame::levelIdx, -1);
    EXPECT_EQ(game->curLevel->key, timed->key);
    EXPECT_EQ(game->map->name, chapter->name);
    EXPECT_GT(game->timer->seconds, 0);

    // The gathering starts the bar; here it is started at once.
    game->timer->start();
    ASSERT_TRUE(runUntil([game] { return game->timeUp; }, game->timer->seconds + 2.0, "the time-out"));
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>(10.0));
}

}  // namespace
