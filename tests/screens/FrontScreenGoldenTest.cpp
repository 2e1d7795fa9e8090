/*
 * Renders each front-end screen over a prepared saved game and compares the frame with a stored
 * golden image. enter writes the saved game, then starts the program at the screen with frame
 * drawing off; each test then waits, with a time limit, for a state or opacity showing the screen
 * has settled before the image is taken. A wait that runs out fails the test before any image is
 * compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Save.h"
#include "app/TextBox.h"
#include "platform/display/Bitmap.h"
#include "screens/AppStateCredits.h"
#include "screens/AppStateGallery.h"
#include "screens/AppStateReplay.h"
#include "screens/AppStateStartGame.h"
#include "screens/AppStateWinGame.h"
#include "tests/support/GameHarness.h"

namespace {

// Each front-end screen once it has settled: its curtain lifted and its first content shown.
class FrontScreenGoldenTest : public GameHarness
{
protected:
    // The screen over a saved game as `change` leaves it; frames run without drawing.
    void enter(
        ScreenClass first, const std::function<void(SaveSlot&)>& change = [](SaveSlot&) {})
    {
        // The save is written first, so the screen starts over the changed slot.
        writeSavedGame(change);
        startAt(first, {.draw = false});
    }
};

TEST_F(FrontScreenGoldenTest, StartGameRow)
{
    enter(AppStateStartGame::create, [](SaveSlot& slot) {
        slot.levelCount = 12;
        slot.maskGallery = {"0"};
        slot.maskCount = 1;
    });
    // A curtain alpha of 0 means it has fully faded; one second of fake clock is allowed.
    ASSERT_TRUE(runUntil([&] { return current<AppStateStartGame>().hide->alpha() == 0.0; }, 1.0, "the menu"));
    advance(0.15);  // the arrow halfway up
    expectGolden("tests/screens/golden", "start_game_row.png");
}

TEST_F(FrontScreenGoldenTest, ReplayChooser)
{
    enter(AppStateReplay::create, [](SaveSlot& slot) {
        slot.levelCount = 12;
        // Four recorded step counts, with the challenge index at 2.
        slot.record = {31, 44, 18, 27};
        slot.curChallenge = 2;
    });
    ASSERT_TRUE(
        runUntil([&] { return current<AppStateReplay>().state == AppStateReplay::States::Wait; }, 1.5, "the chooser"));
    expectGolden("tests/screens/golden", "replay_chooser.png");
}

TEST_F(FrontScreenGoldenTest, GalleryWithAMask)
{
    enter(AppStateGallery::create, [](SaveSlot& slot) {
        // Two mask codes and a count that matches them.
        slot.maskGallery = {"3:0", "0"};
        slot.maskCount = 2;
    });
    ASSERT_TRUE(runUntil([&] { return current<AppStateGallery>().state == AppStateGallery::States::WaitChoice; }, 1.5,
                         "the gallery"));
    advance(0.5);  // the flame burning
    expectGolden("tests/screens/golden", "gallery_mask.png");
}

// An empty gallery builds nothing on its way to the title.
TEST_F(FrontScreenGoldenTest, GalleryEmpty)
{
    // No wait: the image is taken straight after entering.
    enter(AppStateGallery::create);
    expectGolden("tests/screens/golden", "gallery_empty.png");
}

TEST_F(FrontScreenGoldenTest, Credits)
{
    enter(AppStateCredits::create);
    // The first credits line counts as shown once its role box is fully opaque.
    ASSERT_TRUE(runUntil([&] { return current<AppStateCredits>().what->alpha() == 1.0; }, 2.5, "the first line"));
    expectGolden("tests/screens/golden", "credits.png");
}

TEST_F(FrontScreenGoldenTest, Ending)
{
    enter(AppStateWinGame::create);
    // The ending has settled when its state holds the WaitText alternative.
    ASSERT_TRUE(
        runUntil([&] { return std::holds_alternative<AppStateWinGame::WaitText>(current<AppStateWinGame>().state); },
                 1.5, "the first line"));
    expectGolden("tests/screens/golden", "ending.png");
}

}  // namespace
