/*
 * Tests the replay chooser through GameHarness. Each test writes a saved game, starts the chooser,
 * runs frames and feeds keys or pad buttons, then reads the chooser's fields and shown texts.
 * enter only writes the slot and starts the screen, while openChooser also runs frames until the
 * state reaches Wait, after which browsing takes effect. expectShown checks the index, the
 * one-based level number and the record line together, so each step is verified against the whole
 * display. The cases cover wrapping, the catalogue cap, input during the fade-in, replaying,
 * leaving and the frame-rate gate on the mask's breathing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/AppStateInter.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "level/Chapter.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Value.h"
#include "platform/tiles/TileSprite.h"
#include "screens/AppStateReplay.h"
#include "screens/AppStateStartGame.h"
#include "tests/support/GameHarness.h"

namespace {

class ReplayTest : public GameHarness
{
protected:
    AppStateReplay& chooser() { return current<AppStateReplay>(); }
    App& app() { return *App::instance; }

    // The chooser over a saved game with `won` levels won, their records 10, 11, ... (only the
    // first `records` stored when given) and the last replay at `last`; no frame run yet.
    void enter(std::int32_t won, std::int32_t last, std::int32_t records = -1)
    {
        writeSavedGame([&](SaveSlot& slot) {
            slot.levelCount = won;
            slot.curChallenge = last;
            // With records left at -1 every won level gets a record; enter(55, 52, 4) stores only
            // 10, 11, 12 and 13, for indices 0 to 3.
            for (std::int32_t i = 0; i < (records < 0 ? won : records); ++i)
                slot.record.push_back(10 + i);
        });
        startAt(AppStateReplay::create, {.draw = false});
    }

    // Then the curtain lifted.
    void openChooser(std::int32_t won, std::int32_t last, std::int32_t records = -1)
    {
        enter(won, last, records);
        // ASSERT stops the test here if the fade-in never hands over to Wait, since every later
        // check assumes input is taken.
        ASSERT_TRUE(runUntil([&] { return chooser().state == AppStateReplay::States::Wait; }, 1.5, "Wait"));
    }

    static std::string recordLine(std::int32_t steps)
    {
        pf::sys::ValueMap fields;
        fields.set("n", pf::sys::Value(steps));
        // The expected line is built from the same language entry and field the screen uses, so
        // the check follows the table's wording.
        return Language::format(Language::get("performance_current").value_or(""), pf::sys::Value(fields));
    }

    void expectShown(std::int32_t index, std::int32_t steps)
    {
        EXPECT_EQ(chooser().curIdx, index);
        // Numbered as the player counts, from 1.
        EXPECT_EQ(shownText(*chooser().levelnumber), std::to_string(index + 1));
        EXPECT_EQ(shownText(*chooser().record), recordLine(steps));
    }

    // A step by key, acted on at the next frame.
    void browse(std::int32_t key)
    {
        press(key);
        frame();
    }
};

// A last replay of 3 opens on index 3, whose record is 10 + 3 = 13.
TEST_F(ReplayTest, Opens_OnTheLastReplayedLevel)
{
    openChooser(5, 3);
    expectShown(3, 13);
    EXPECT_EQ(chooser().levelnumber->x(), 250);
    EXPECT_EQ(chooser().record->x(), 250);
    EXPECT_EQ(chooser().record->y(), app().centerY + 150);
    EXPECT_EQ(shownText(*chooser().title), Language::get("replay_choose").value_or("?"));
    EXPECT_EQ(shownText(*chooser().help), Language::get("help_replay").value_or("?"));
}

TEST_F(ReplayTest, PreviousAndNext_WrapOverTheWonLevels)
{
    openChooser(5, 4);
    // From index 4 of five, RIGHT wraps to 0 (record 10) and LEFT wraps back to 4 (record 14).
    browse(Key::RIGHT);
    expectShown(0, 10);
    browse(Key::LEFT);
    expectShown(4, 14);
    // The pad's path is called directly and moves one step like the key, from 4 to 3.
    app().state->onLeft();
    frame();
    expectShown(3, 13);
}

TEST_F(ReplayTest, TwoLevels_Alternate)
{
    openChooser(2, 0);
    // With two levels each RIGHT toggles the index: 0 to 1, to 0, to 1.
    for (std::int32_t expected : {1, 0, 1}) {
        browse(Key::RIGHT);
        EXPECT_EQ(chooser().curIdx, expected);
    }
    browse(Key::LEFT);
    EXPECT_EQ(chooser().curIdx, 0);
}

// More won levels than the quest's fifty, a last replay beyond them and records missing.
TEST_F(ReplayTest, StepsStayWithinTheCatalogueAndAMissingRecordReadsZero)
{
    // Fifty-five won are capped at a count of 50, and a last replay of 52 lies outside it, so the
    // chooser opens at 0. Only four records exist, so index 49 and index 4 both read 0 steps.
    openChooser(55, 52, 4);
    EXPECT_EQ(chooser().count, 50);
    expectShown(0, 10);
    browse(Key::LEFT);
    expectShown(49, 0);
    browse(Key::RIGHT);
    expectShown(0, 10);
    for (std::int32_t index = 1; index <= 4; ++index)
        browse(Key::RIGHT);
    expectShown(4, 0);
}

TEST_F(ReplayTest, NoInputDuringTheFadeIn)
{
    enter(5, 1);
    // One frame starts the fade-in; the keys and buttons pressed half a second into it must not
    // move from index 1 or leave DoNothing.
    frame();
    press(Key::RIGHT);
    press(Key::ESCAPE);
    button(Joystick::XBOX_A);
    button(Joystick::XBOX_B);
    advance(0.5);
    EXPECT_EQ(chooser().curIdx, 1);
    EXPECT_EQ(chooser().state, AppStateReplay::States::DoNothing);
    ASSERT_TRUE(runUntil([&] { return chooser().state == AppStateReplay::States::Wait; }, 1.0, "Wait"));
}

TEST_F(ReplayTest, ActivateOrPadA_ReplaysTheShownLevelAndRemembersIt)
{
    // Runs once with Enter and once with pad A, restarting the harness between the runs.
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad A" : "activate");
        restart();
        openChooser(5, 1);
        // Set beforehand so the check below proves the replay clears it.
        AppStateGame::playRainbow = true;
        browse(Key::RIGHT);
        if (pad)
            button(Joystick::XBOX_A);
        else
            press(Key::ENTER);
        // 0.9 seconds after activating, the chooser is still up: nothing has been flagged or saved
        // yet.
        advance(0.9);
        ASSERT_NE(screen<AppStateReplay>(), nullptr);
        EXPECT_FALSE(AppStateGame::replay);
        EXPECT_EQ(savedGame()->curChallenge, 1);
        ASSERT_TRUE(runUntilScreen<AppStateInter>(0.2));
        EXPECT_TRUE(AppStateGame::replay);
        EXPECT_FALSE(AppStateGame::playRainbow);
        // The shown index 2, reached by one RIGHT from 1, becomes both the level to play and the
        // saved last replay.
        EXPECT_EQ(AppStateGame::levelIdx, 2);
        EXPECT_EQ(Chapter::currentFile, "chapters");
        EXPECT_EQ(savedGame()->curChallenge, 2);
        ASSERT_TRUE(runUntilScreen<AppStateGame>(0.5));
    }
}

TEST_F(ReplayTest, EscapeOrPadB_BackToTheStartGameMenuWithoutWriting)
{
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad B" : "Escape");
        restart();
        openChooser(5, 1);
        // The save file's write time is kept so that leaving can be shown to write nothing.
        const auto written = std::filesystem::last_write_time(saveFile());
        browse(Key::RIGHT);
        if (pad)
            button(Joystick::XBOX_B);
        else
            press(Key::ESCAPE);
        advance(0.9);
        EXPECT_NE(screen<AppStateReplay>(), nullptr);
        ASSERT_TRUE(runUntilScreen<AppStateStartGame>(1.0));
        EXPECT_EQ(std::filesystem::last_write_time(saveFile()), written);
        EXPECT_EQ(savedGame()->curChallenge, 1);
        EXPECT_FALSE(AppStateGame::replay);
    }
}

TEST_F(ReplayTest, Mask_BreathesOnlyAt51FramesASecondOrMore)
{
    openChooser(3, 0);
    const auto& mask = *chooser().curMask;
    // At 62 frames a second: a fifth of a pixel about its rest and the scales with it.
    double low = mask.y();
    double high = mask.y();
    // At about 0.03 of phase per frame one breath takes some 210 frames, so 220 frames pass
    // through both the highest and the lowest pose.
    for (int i = 0; i < 220; ++i) {
        frame();
        low = std::min(low, mask.y());
        high = std::max(high, mask.y());
        EXPECT_NEAR(mask.scaleY(), 1 + 0.02 * std::sin(chooser().sinidx), 1e-9);
        EXPECT_NEAR(mask.scaleX(), 1 + 0.009 * std::cos(chooser().sinidx), 1e-9);
    }
    // The height swings 0.2 either side of MASKY.
    EXPECT_NEAR(high - AppStateReplay::MASKY, 0.2, 0.01);
    EXPECT_NEAR(AppStateReplay::MASKY - low, 0.2, 0.01);

    // At 45 frames a second it stands still.
    for (int i = 0; i < 50; ++i)
        step(1.0 / 45);
    // Read only after fifty steps at 45 a second; twenty more such steps must leave phase and
    // height exactly as they were.
    const double phase = chooser().sinidx;
    const double y = mask.y();
    for (int i = 0; i < 20; ++i)
        step(1.0 / 45);
    EXPECT_EQ(chooser().sinidx, phase);
    EXPECT_EQ(mask.y(), y);
}

}  // namespace
