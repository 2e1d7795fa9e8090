/*
 * Tests the in-game escape menu. Each test first calls openMenu, which plays a three-cell level,
 * presses escape and waits for WaitExitMenu with the curtain fully drawn and the level timer
 * stopped. The test then picks an entry with the arrow keys and confirms it with space: continue,
 * leave to the start-game menu, or quit.
 */
#include <gtest/gtest.h>

#include "app/Key.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "platform/display/Bitmap.h"
#include "tests/game/PlayFixture.h"

namespace {

using Game = AppStateGame;

class EscapeMenuTest : public PlayFixture
{
protected:
    void openMenu()
    {
        play(Level{"SS-red-red"});
        press(Key::ESCAPE);
        // A fatal failure here returns only from openMenu, so the calling test goes on running.
        ASSERT_TRUE(runUntil([this] { return in<Game::WaitExitMenu>(); }, 3.0, "the escape menu"));
        EXPECT_DOUBLE_EQ(game().hide->alpha(), 1.0);
        EXPECT_FALSE(game().timer->started);
    }
};

TEST_F(EscapeMenuTest, ContinueLiftsTheCurtainAndPlayGoesOn)
{
    openMenu();
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "ChooseMove"));
    EXPECT_DOUBLE_EQ(game().hide->alpha(), 0.0);
    EXPECT_FALSE(game().keypressed);
}

TEST_F(EscapeMenuTest, LeavingGoesToTheStartGameMenuOnceAMaskIsCollectedAndClearsAReplay)
{
    // Replay and level index are set so the test can show that leaving resets them, to false and
    // -1.
    Game::replay = true;
    Game::levelIdx = 0;
    Save::slot().record = {10};
    Save::slot().levelCount = 1;
    Save::slot().maskCount = static_cast<std::int32_t>(Save::slot().maskGallery.size());
    openMenu();
    // The save file is taken before leaving, so the last check shows that leaving writes nothing
    // to it.
    const std::string before = saveFile();
    // Down moves from the first entry, continue, to the leave entry.
    press(Key::DOWN);
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return switchedTo(Screens::get().startGame); }, 3.0, "the start-game menu"));
    EXPECT_FALSE(Game::replay);
    EXPECT_EQ(Game::levelIdx, -1);
    EXPECT_EQ(saveFile(), before);
}

TEST_F(EscapeMenuTest, QuitEndsTheProgramAndPreviousWrapsToIt)
{
    openMenu();
    // Up from the first entry wraps around to the last entry, quit.
    press(Key::UP);
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return ended(); }, 3.0, "the end of the program"));
}

}  // namespace
