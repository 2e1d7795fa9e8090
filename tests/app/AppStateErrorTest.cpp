/*
 * Tests the error screen on a 1280 x 800 stage with a 200 x 100 picture and a two-line error text.
 * It covers the layout, the six-second wait before fading to the start-game screen and the fact
 * that keys do not shorten it. It also covers leaving straight away without the picture and being
 * reached from a failing screen. The state line each frame prints is captured from stdout and
 * compared whole.
 */
#include <gtest/gtest.h>

#include "FixtureAssets.h"
#include "ProbeFixture.h"
#include "app/TextBox.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/text/PxTextField.h"

namespace {

class AppStateErrorTest : public ProbeFixture
{
protected:
    void SetUp() override
    {
        ProbeFixture::SetUp();
        fixture::linkAssets(run);
        fixture::writeBlockFont(run, "ubuntip_lowres", 20);
        // Centred on the stage, the 200 x 100 picture lands at (540, 350), as the first test
        // expects.
        fixture::writePicture(root + "/error.png", 200, 100, 0xC03030);
        fixture::addAssets({{"media/gfx/ui/error.png", root + "/error.png"}});
        // The tests expect the '/' to appear on screen as a line break.
        Language::load({{"en", "error=Lost in the dark/Back soon\n"}});
        // Only startGame is set, to ScreenB, so the screen's exit shows up as B's init.
        Screens::use({.startGame = ScreenB::create});
    }
    AppStateError& errorScreen() { return dynamic_cast<AppStateError&>(*app->state); }

    // The diagnostic lines printed by `frames` frames of `seconds` each.
    std::string frames(int count, double seconds)
    {
        ::testing::internal::CaptureStdout();
        for (int i = 0; i < count; ++i)
            step(seconds);
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(AppStateErrorTest, ShowsThePictureTheTextAndAHiddenCover)
{
    start(AppStateError::create);
    AppStateError& screen = errorScreen();
    ASSERT_TRUE(screen.initDone);
    EXPECT_EQ(screen.img->x(), 540);
    EXPECT_EQ(screen.img->y(), 350);
    EXPECT_TRUE(screen.img->smoothing());
    EXPECT_EQ(screen.error->y(), 500);
    EXPECT_EQ(screen.error->txt->text(), "Lost in the dark\nBack soon");
    EXPECT_EQ(screen.hide->alpha(), 0.0);
    EXPECT_EQ(screen.hide->width(), 1280);
    EXPECT_EQ(screen.hide->height(), 800);
    EXPECT_EQ(screen.hide->bitmapData()->getPixel32(640, 400), 0xFF000000u);
    // Index 2 puts the cover above the picture and the text.
    EXPECT_EQ(screen.layer->getChildIndex(screen.hide), 2);
    EXPECT_EQ(screen.state, AppStateError::States::Wait);
}

TEST_F(AppStateErrorTest, WaitsSixSecondsFadesAndGoesToTheStartGameMenu)
{
    start(AppStateError::create);
    // The first frame still runs Wait; after it the screen stays in DoNothing until the fade ends.
    EXPECT_EQ(frames(1, FRAME), "AppStateError:54: Wait\n");
    std::string sixLines;
    for (int i = 0; i < 6; ++i)
        sixLines += "AppStateError:54: DoNothing\n";
    EXPECT_EQ(frames(6, 1.0), sixLines);
    EXPECT_EQ(errorScreen().hide->alpha(), 0.0);  // shown alone for six seconds
    // Six one-second frames leave the cover clear; a further 0.6 s frame completes the fade to
    // opaque and sets End.
    EXPECT_EQ(frames(1, 0.6), "AppStateError:54: DoNothing\n");
    EXPECT_EQ(errorScreen().hide->alpha(), 1.0);
    EXPECT_EQ(errorScreen().state, AppStateError::States::End);
    // End requests ScreenB on its frame; the next frame switches without printing, and B runs its
    // init and first update.
    EXPECT_EQ(frames(1, FRAME), "AppStateError:54: End\n");
    EXPECT_EQ(app->nextState, ScreenB::create);
    EXPECT_EQ(frames(1, FRAME), "");
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"B.init", "B.update"}));
}

TEST_F(AppStateErrorTest, KeysDoNotShortenItButSwitchToKeyboard)
{
    start(AppStateError::create);
    // Starting in pad mode makes the fourth key's switch to keyboard visible.
    App::USING_JOYSTICK = true;
    frames(1, FRAME);
    pf::display::KeyboardEvent key(pf::display::KeyboardEvent::KEY_DOWN, 32);
    for (int i = 0; i < 4; ++i)
        app->onKeydown(key);
    EXPECT_FALSE(App::USING_JOYSTICK);
    frames(1, 1.0);
    // A second after the keys the screen is still in DoNothing, not End, so the wait was not
    // shortened.
    EXPECT_EQ(errorScreen().state, AppStateError::States::DoNothing);
}

TEST_F(AppStateErrorTest, WithoutItsPictureItGoesStraightOn)
{
    // Clearing the assets leaves the picture unfound, so init fails and the first frame already
    // runs End.
    AssetManager::resetState();
    start(AppStateError::create);
    EXPECT_FALSE(errorScreen().initDone);
    EXPECT_EQ(frames(1, FRAME), "AppStateError:54: End\n");
    frames(1, FRAME);
    EXPECT_EQ(Probe::log.front(), "B.init");
}

TEST_F(AppStateErrorTest, EnteredFromAFailureWithErrorLogging)
{
    start(ScreenA::create);
    // Setting initDone picks the error-logging branch, in which a failing screen leads to the
    // error screen.
    app->initDone = true;
    Probe::failing = {"A.keyDown 13"};
    pf::display::KeyboardEvent enter(pf::display::KeyboardEvent::KEY_DOWN, 13);
    app->onKeydown(enter);
    step();
    EXPECT_EQ(errorScreen().state, AppStateError::States::DoNothing);
    // A's handling of key 13 fails, A is disposed, and the error screen follows while still in
    // DoNothing.
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A.init", "A.keyDown 13", "A.dispose"}));
}

}  // namespace
