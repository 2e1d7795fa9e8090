#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FrontScreenFixture.h"
#include "app/Key.h"
#include "app/Sound.h"
#include "platform/display/Bitmap.h"
#include "screens/AppStateWinGame.h"

namespace {

constexpr int SPACE = Key::SPACE;

using Kind = AppStateWinGame::States::Kind;

class WinGameTest : public FrontScreenTest {
protected:
    AppStateWinGame& ending() { return screen<AppStateWinGame>(); }

    // The language with three closing lines (and the keys the fixture's language has).
    void threeLines()
    {
        Language::load({{"en", "end=1,2,3\nend-1=First\nend-2=Second\nend-3=Third\n"}});
    }
};

TEST_F(WinGameTest, Lines_EightSecondsEachThenTheStartGameMenu)
{
    threeLines();
    Sound::init(0.1, 0.05);
    Sound::playTheme("space_kanun");
    open(AppStateWinGame::create);
    stage().setDrawing(false);  // every line's timing: rules only, no pictures
    EXPECT_EQ(ending().mask->x(), app->centerAsset(ending().mask->width()));
    EXPECT_EQ(ending().hide->alpha(), 1.0);
    advance(1.1);
    EXPECT_EQ(shownText(*ending().textBox), "First");
    EXPECT_EQ(ending().textBox->y(), 50);
    advance(7.8);
    EXPECT_EQ(shownText(*ending().textBox), "First");
    EXPECT_EQ(ending().textBox->alpha(), 1.0);
    advance(0.3);
    EXPECT_EQ(ending().textBox->alpha(), 0.0);
    ASSERT_TRUE(runUntil([&] { return shownText(*ending().textBox) == "Second"; }, 0.6));
    ASSERT_TRUE(runUntil([&] { return shownText(*ending().textBox) == "Third"; }, 8.7));
    ASSERT_TRUE(runUntil([&] { return ending().state.kind == Kind::DoNothing && ending().hide->alpha() > 0.0; }, 8.7));
    EXPECT_FALSE(Sound::isPlayinTheme());
    // About 1 + 3 x 8.5 + 1 seconds in all, a few frames more.
    ASSERT_TRUE(runUntil([&] { return showing<StartGameProbe>(); }, 1.1));
}

TEST_F(WinGameTest, Activate_CutsOnlyAShownLine)
{
    threeLines();
    open(AppStateWinGame::create);
    step();
    press(SPACE);
    advance(1.1);
    EXPECT_EQ(shownText(*ending().textBox), "First");
    advance(1.0);
    press(SPACE);
    step();
    EXPECT_EQ(ending().textBox->alpha(), 0.0);
    press(SPACE);  // during the half second without text
    ASSERT_TRUE(runUntil([&] { return shownText(*ending().textBox) == "Second"; }, 0.6));
    EXPECT_EQ(ending().state.kind, Kind::WaitText);
    advance(2.0);
    EXPECT_EQ(shownText(*ending().textBox), "Second");
}

TEST_F(WinGameTest, NoClosingLines_EndAfterTheOpeningCurtain)
{
    Language::load({{"en", "other=x\n"}});
    open(AppStateWinGame::create);
    advance(1.2);
    EXPECT_EQ(shownText(*ending().textBox), "");
    EXPECT_GT(ending().hide->alpha(), 0.0);
    ASSERT_TRUE(runUntil([&] { return showing<StartGameProbe>(); }, 1.1));
}

TEST_F(WinGameTest, Mask_BreathesOnlyAt50FramesASecondOrMore)
{
    threeLines();
    open(AppStateWinGame::create);
    for (int i = 0; i < 62; ++i)
        step();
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

} // namespace
