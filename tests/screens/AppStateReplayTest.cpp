#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "FrontScreenFixture.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/SharedObject.h"
#include "game/AppStateGame.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Value.h"
#include "platform/tiles/TileSprite.h"
#include "screens/AppStateReplay.h"

namespace {

constexpr int RIGHT = Key::RIGHT;
constexpr int LEFT = Key::LEFT;
constexpr int ENTER = Key::ENTER;
constexpr int ESCAPE = Key::ESCAPE;

class ReplayTest : public FrontScreenTest {
protected:
    AppStateReplay& chooser() { return screen<AppStateReplay>(); }

    // A saved game with `won` levels won, their records 10, 11, ... and the last replay at `last`.
    void wonLevels(std::int32_t won, std::int32_t last, std::int32_t records = -1)
    {
        Save::slot().levelCount = won;
        Save::slot().curChallenge = last;
        Save::slot().record.clear();
        for (std::int32_t i = 0; i < (records < 0 ? won : records); ++i)
            Save::slot().record.push_back(10 + i);
    }

    void openChooser()
    {
        open(AppStateReplay::create);
        ASSERT_TRUE(runUntil([&] { return chooser().state == AppStateReplay::States::Wait; }, 1.5));
    }

    std::string recordLine(std::int32_t steps)
    {
        pf::sys::ValueMap fields;
        fields.set("n", pf::sys::Value(steps));
        return Language::format(*Language::get("performance_current"), pf::sys::Value(fields));
    }

    void expectShown(std::int32_t index, std::int32_t steps)
    {
        EXPECT_EQ(chooser().curIdx, index);
        EXPECT_EQ(shownText(*chooser().levelnumber), std::to_string(index));
        EXPECT_EQ(shownText(*chooser().record), recordLine(steps));
    }
};

TEST_F(ReplayTest, Opens_OnTheLastReplayedLevel)
{
    wonLevels(5, 3);
    openChooser();
    expectShown(3, 13);
    EXPECT_EQ(chooser().levelnumber->x(), 250);
    EXPECT_EQ(chooser().record->x(), 250);
    EXPECT_EQ(chooser().record->y(), app->centerY + 150);
    EXPECT_EQ(shownText(*chooser().title), *Language::get("replay_choose"));
}

TEST_F(ReplayTest, PreviousAndNext_WrapOverTheWonLevels)
{
    wonLevels(5, 4);
    openChooser();
    press(RIGHT);
    step();
    expectShown(0, 10);
    press(LEFT);
    step();
    expectShown(4, 14);
    app->state->onLeft();
    step();
    expectShown(3, 13);
}

TEST_F(ReplayTest, TwoLevels_Alternate)
{
    wonLevels(2, 0);
    openChooser();
    for (std::int32_t expected : {1, 0, 1}) {
        press(RIGHT);
        step();
        EXPECT_EQ(chooser().curIdx, expected);
    }
    press(LEFT);
    step();
    EXPECT_EQ(chooser().curIdx, 0);
}

// More won levels than the catalogue holds, a last replay beyond them and records missing.
TEST_F(ReplayTest, StepsStayWithinTheCatalogueAndTheMissingRecordReadsZero)
{
    wonLevels(9, 7, 4);
    openChooser();
    EXPECT_EQ(chooser().count, 6);  // the fixture catalogue has 6 levels
    expectShown(0, 10);
    press(LEFT);
    step();
    expectShown(5, 0);
    press(RIGHT);
    step();
    expectShown(0, 10);
}

TEST_F(ReplayTest, NoInputDuringTheFadeIn)
{
    wonLevels(5, 1);
    open(AppStateReplay::create);
    step();
    press(RIGHT);
    press(ESCAPE);
    button(Joystick::XBOX_B);
    advance(0.5);
    EXPECT_EQ(chooser().curIdx, 1);
    EXPECT_EQ(chooser().state, AppStateReplay::States::DoNothing);
    ASSERT_TRUE(runUntil([&] { return chooser().state == AppStateReplay::States::Wait; }, 1.0));
    EXPECT_TRUE(showing<AppStateReplay>());
}

TEST_F(ReplayTest, Activate_ReplaysTheShownLevelAndRemembersIt)
{
    wonLevels(5, 1);
    AppStateGame::playRainbow = true;
    openChooser();
    press(RIGHT);
    step();
    press(ENTER);
    advance(0.9);
    EXPECT_TRUE(showing<AppStateReplay>());
    EXPECT_FALSE(AppStateGame::replay);
    ASSERT_TRUE(runUntil([&] { return showing<GameProbe>(); }, 1.0));
    EXPECT_TRUE(AppStateGame::replay);
    EXPECT_FALSE(AppStateGame::playRainbow);
    EXPECT_EQ(AppStateGame::levelIdx, 2);
    EXPECT_EQ(Chapter::currentFile, "chapters");
    Save::resetState();
    Save::load();
    EXPECT_EQ(Save::slot().curChallenge, 2);
}

TEST_F(ReplayTest, EscapeOrPadB_BackToTheStartGameMenuWithoutWriting)
{
    for (bool pad : {false, true}) {
        wonLevels(5, 1);
        openChooser();
        press(RIGHT);
        step();
        if (pad)
            button(Joystick::XBOX_B);
        else
            press(ESCAPE);
        advance(0.9);
        EXPECT_TRUE(showing<AppStateReplay>());
        ASSERT_TRUE(runUntil([&] { return showing<StartGameProbe>(); }, 1.0));
        EXPECT_FALSE(std::filesystem::exists(SharedObject::getFilePath(Save::name)));
        EXPECT_FALSE(AppStateGame::replay);
        app.reset();
        pf::display::Lib::reset();
    }
}

TEST_F(ReplayTest, Mask_BreathesOnlyAt51FramesASecondOrMore)
{
    wonLevels(3, 0);
    openChooser();
    const auto& mask = *chooser().curMask;
    // At 62 frames a second: a fifth of a pixel about its rest and the scales with it.
    double low = mask.y();
    double high = mask.y();
    for (int i = 0; i < 220; ++i) {
        step();
        low = std::min(low, mask.y());
        high = std::max(high, mask.y());
        EXPECT_NEAR(mask.scaleY(), 1 + 0.02 * std::sin(chooser().sinidx), 1e-9);
        EXPECT_NEAR(mask.scaleX(), 1 + 0.009 * std::cos(chooser().sinidx), 1e-9);
    }
    EXPECT_NEAR(high - AppStateReplay::MASKY, 0.2, 0.01);
    EXPECT_NEAR(AppStateReplay::MASKY - low, 0.2, 0.01);

    // At 45 frames a second it stands still.
    advance(1.0);
    for (int i = 0; i < 50; ++i)
        step(1.0 / 45);
    const double phase = chooser().sinidx;
    const double y = mask.y();
    for (int i = 0; i < 20; ++i)
        step(1.0 / 45);
    EXPECT_EQ(chooser().sinidx, phase);
    EXPECT_EQ(mask.y(), y);
}

} // namespace
