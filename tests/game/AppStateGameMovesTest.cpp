/*
 * Tests moving the mask through the grid. The tests cover arrow keys and saved bindings, the pad,
 * the input lock during a slide, bumps on blocked sides, queued keys, slide timing, and iron,
 * broken, auto and weird-mode fake cells. Level strings give rows split by newlines and two-letter
 * cells split by '-'. Blank cells take no number. moveWith presses a key and runs frames until
 * ChooseMove comes back, so each call is one full move or bump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ParticleEngine/Flame.h"
#include "app/Elapsed.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "level/Cell.h"
#include "level/IndexEntry.h"
#include "level/Map.h"
#include "level/SmallMap.h"
#include "level/StepsBar.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileSprite.h"
#include "platform/tween/Easing.h"
#include "tests/game/PlayFixture.h"

namespace {

using Game = AppStateGame;

class MovesTest : public PlayFixture
{
protected:
    // A move with the key, then the slides and the arrival.
    void moveWith(std::int32_t key)
    {
        press(key);
        // A fatal failure here returns only from moveWith; the test itself keeps going.
        ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "the arrival"));
    }
    std::int32_t cellIdx() const { return game().curCell->idx; }
    std::string maskFrame() const { return game().curMask->frameName(); }
};

}  // namespace

TEST_F(MovesTest, ArrowKeysMoveThroughTheGridAndCountSteps)
{
    // 0 1 2
    // 3 . 4
    play({"SS-NN-NN\nNN-  -NN"});
    EXPECT_EQ(game().steps, 0);
    const struct
    {
        std::int32_t key;
        std::int32_t cell;
    } path[] = {{Key::RIGHT, 1}, {Key::RIGHT, 2}, {Key::DOWN, 4}, {Key::UP, 2},
                {Key::LEFT, 1},  {Key::LEFT, 0},  {Key::DOWN, 3}};
    std::int32_t steps = 0;
    for (const auto& p : path) {
        moveWith(p.key);
        EXPECT_EQ(cellIdx(), p.cell) << "key " << p.key;
        EXPECT_EQ(game().steps, ++steps);
        // After each arrival the new mask stands at the stage centre, 640 by 400.
        EXPECT_EQ(game().curMask->x(), 640);
        EXPECT_EQ(game().curMask->y(), 400);
        EXPECT_FALSE(game().keypressed);
    }
    EXPECT_EQ(maskFrame(), "neutral_mask_hd");
}

TEST_F(MovesTest, PlayersOwnKeysAndThePadMoveToo)
{
    Save::slot().settings.key_left = Key::Q;
    Save::slot().settings.key_right = Key::D;
    play({"NN-SS-NN"});
    game().updateKeys();  // the loading screen binds the saved keys
    moveWith(Key::D);
    EXPECT_EQ(cellIdx(), 2);
    moveWith(Key::Q);
    EXPECT_EQ(cellIdx(), 1);
    moveWith(Key::Q);
    EXPECT_EQ(cellIdx(), 0);
    // The pad direction calls the same move as the key.
    game().onRight();
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "the arrival"));
    EXPECT_EQ(cellIdx(), 1);
    EXPECT_EQ(game().steps, 4);
    // A key bound to nothing, and "previous" alone, move nothing.
    press(Key::X);
    EXPECT_TRUE(choosing());
    EXPECT_EQ(game().steps, 4);
}

TEST_F(MovesTest, InputIsLockedWhileTheMaskSlides)
{
    play({"SS-NN-NN"});
    press(Key::RIGHT);
    // The first press sets the lock and leaves the screen in DoNothing while the mask slides.
    EXPECT_TRUE(game().keypressed);
    EXPECT_TRUE(in<Game::DoNothing>());
    // Both this press and onRight are ignored: the key by the lock, the pad call because the state
    // is not ChooseMove. The single step counted shows it.
    press(Key::RIGHT);
    game().onRight();  // the pad directions see the state, not the lock
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "the arrival"));
    EXPECT_EQ(cellIdx(), 1);
    EXPECT_EQ(game().steps, 1);
}

TEST_F(MovesTest, VolumeKeysWorkInEveryStateButNotDuringAMove)
{
    play({"SS-NN"});
    const double before = Sound::currentSoundVolume;
    press(Key::PAGE_DOWN);
    EXPECT_LT(Sound::currentSoundVolume, before);
    // Each volume change is written to the saved settings at once.
    EXPECT_EQ(savedGame()->settings.vol_sound, Sound::currentSoundVolume);
    const double lowered = Sound::currentSoundVolume;
    // DoNothing is forced to show that volume keys still work outside ChooseMove.
    game().state = Game::DoNothing{};
    press(Key::PAGE_UP);
    EXPECT_GT(Sound::currentSoundVolume, lowered);
    // With the move lock set, the volume key changes nothing.
    game().keypressed = true;
    const double raised = Sound::currentSoundVolume;
    press(Key::PAGE_DOWN);
    EXPECT_EQ(Sound::currentSoundVolume, raised);
}

TEST_F(MovesTest, ABlockedDirectionBumpsItsBarAndTakesNoStep)
{
    // Start cell 1 is at the top right, with nothing to its right or above it.
    play({"NN-SS\n  -NN"});
    const auto& mask = *game().curMask;
    const struct
    {
        std::int32_t key;
        bool vertical;
        double at;
    } bumps[] = {
        {Key::RIGHT, true, mask.x() + mask.width()},
        {Key::UP, false, mask.y() - mask.height()},
    };
    for (const auto& b : bumps) {
        const auto bar = b.vertical ? game().vblock : game().hblock;
        press(b.key);
        EXPECT_TRUE(in<Game::DoNothing>());
        EXPECT_EQ(b.vertical ? bar->x() : bar->y(), b.at);
        EXPECT_EQ(b.vertical ? bar->y() : bar->x(), b.vertical ? mask.y() : mask.x()) << "in line with the mask";
        // The bar fades in for 0.2 s and out for 0.3 s, and ChooseMove returns within 0.1 s after
        // that, with no step counted.
        advance(0.2);
        EXPECT_NEAR(bar->alpha(), 1.0, 0.05) << "up in 0.2 s";
        EXPECT_TRUE(in<Game::DoNothing>());
        advance(0.3);
        EXPECT_NEAR(bar->alpha(), 0.0, 0.05) << "down in 0.3 s";
        ASSERT_TRUE(runUntil([this] { return choosing(); }, 0.1, "ChooseMove"));
        EXPECT_EQ(cellIdx(), 1);
        EXPECT_EQ(game().steps, 0);
    }
}

TEST_F(MovesTest, AKeyGivenWhileTheMaskWaitsInSightActsOnceThePlayerMayMove)
{
    const struct
    {
        const char* name;
        const char* level;
        std::vector<std::int32_t> moves;  // each played to its arrival
        std::int32_t first;               // starts an animation
        std::int32_t then;                // pressed at the next frame
        std::int32_t cell;
        bool selected;
    } cases[] = {
        {"a bump, then the activation", "SS-red", {Key::RIGHT}, Key::RIGHT, Key::SPACE, 1, true},
        {"a bump, then a move", "SS-NN", {}, Key::LEFT, Key::RIGHT, 1, false},
        {"a flame rising, then a move", "SS-red-NN", {Key::RIGHT}, Key::SPACE, Key::RIGHT, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play({c.level});
        for (const std::int32_t key : c.moves)
            moveWith(key);
        const std::int32_t steps = game().steps;
        press(c.first);
        ASSERT_TRUE(in<Game::DoNothing>());
        press(c.then);
        ASSERT_TRUE(runUntil(
            [&] {
                // Waits until no action plays as well, so the check is not taken mid-flame or
                // mid-slide.
                return choosing() && !game().currentlyPlayingAction && cellIdx() == c.cell &&
                       game().curCell->state.active == c.selected;
            },
            3.0, "the key's effect"));
        EXPECT_EQ(game().steps, steps + (c.then == Key::SPACE ? 0 : 1)) << "a bump takes no step";
        // A further second without keys shows that the queued key did not fire again.
        advance(1.0);
        EXPECT_EQ(cellIdx(), c.cell) << "the key acted once";
        EXPECT_EQ(game().curCell->state.active, c.selected);
    }
}

TEST_F(MovesTest, AKeyGivenAsTheOpeningCurtainLiftsMovesTheStartMask)
{
    // Behind the closed curtain nothing shows play is near: the key is let go.
    ASSERT_NO_FATAL_FAILURE(enterGame(Level{"SS-NN"}));
    // While the level number shows, the curtain is still closed, and a key pressed then is
    // dropped.
    ASSERT_TRUE(
        runUntil([this] { return game().levelnumber && game().levelnumber->alpha() > 0.5; }, 5.0, "the level number"));
    press(Key::RIGHT);
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 5.0, "play"));
    advance(1.0);
    EXPECT_EQ(game().steps, 0);

    // Once the curtain lifts, it is kept for the start mask.
    ASSERT_NO_FATAL_FAILURE(enterGame(Level{"SS-NN"}));
    // Once the curtain is more than half lifted, a key is kept and carried out as the first move.
    ASSERT_TRUE(runUntil([this] { return game().hide->alpha() < 0.5; }, 5.0, "the curtain lifting"));
    ASSERT_FALSE(choosing());
    press(Key::RIGHT);
    ASSERT_TRUE(runUntil([this] { return choosing() && game().steps == 1; }, 3.0, "the move"));
    EXPECT_EQ(cellIdx(), 1);
}

TEST_F(MovesTest, AKeyGivenWhileAnAutoCellWaitsGoesWithTheForcedMove)
{
    // Every exit drawn is the right one: the forced move leaves the auto cell for cell 2.
    play({"SS-AU-NN"});
    withDraws(std::vector<std::uint32_t>(16, 1), [&] {
        press(Key::RIGHT);
        // The auto cell's wait is the moment with cell 1 reached, DoNothing and the lock released.
        ASSERT_TRUE(runUntil([this] { return cellIdx() == 1 && in<Game::DoNothing>() && !game().keypressed; }, 3.0,
                             "the auto cell's wait"));
        press(Key::LEFT);
        ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "the forced move"));
        advance(3.0);
    });
    EXPECT_EQ(cellIdx(), 2);
    EXPECT_EQ(game().steps, 2) << "the key pressed during the wait moved the mask again";
}

TEST_F(MovesTest, SlidesMoveTheMaskOutAndTheNextInWithItsFlame)
{
    play({"SS-NN-NN"});
    moveWith(Key::RIGHT);
    const auto leaving = game().curMask;
    // The flame's height above the mask is taken so the slide checks can ask it to keep that
    // offset.
    const double flameHeight = game().flame->y() - leaving->y();
    press(Key::RIGHT);
    const double t0 = pf::sys::Clock::now();
    double tIn = -1;
    int outFrames = 0;
    int inFrames = 0;
    while (!choosing() && pf::sys::Clock::now() - t0 < 1.0) {
        frame();
        const double t = pf::sys::Clock::now() - t0;
        const auto& mask = *game().curMask;
        // The leaving mask is a different object from the arriving one, so pointer equality tells
        // the slide-out phase from the slide-in.
        if (game().curMask == leaving) {
            // Out to x = -100 with a quadratic ease-in, at the same height.
            const double k = pf::tween::Quad::easeIn(std::min(t / 0.25, 1.0));
            EXPECT_NEAR(mask.x(), 640 + (-100 - 640) * k, 0.5) << t;
            EXPECT_EQ(mask.y(), 400);
            EXPECT_EQ(game().flame->x(), mask.x()) << "the flame follows";
            EXPECT_EQ(game().flame->y(), mask.y() + flameHeight);
            EXPECT_FALSE(game().colorGroup->visible()) << "the colour bar hides while the mask slides";
            ++outFrames;
            continue;
        }
        // The first frame showing the new mask gives the time the slide-out ended.
        if (tIn < 0) {
            // The next mask enters where the world comes from, at the stage's height
            // centre.
            tIn = t;
            EXPECT_NEAR(tIn, 0.25, 1.0 / 60) << "the slide-out lasts a quarter second";
            EXPECT_EQ(mask.x(), 1380);
            EXPECT_EQ(mask.y(), 400);
            continue;
        }
        if (choosing())
            break;
        // In from x = 1380 to the centre with a quadratic ease-out.
        const double k = pf::tween::Quad::easeOut(std::min((t - tIn) / 0.25, 1.0));
        EXPECT_NEAR(mask.x(), 1380 + (640 - 1380) * k, 0.5) << t;
        EXPECT_EQ(game().flame->x(), mask.x());
        ++inFrames;
    }
    // At 1/60 s frames each quarter-second slide lasts about 15 frames, and 14 leaves room for one
    // frame at a boundary.
    EXPECT_GE(outFrames, 14);
    EXPECT_GE(inFrames, 14);
    EXPECT_TRUE(choosing());
    EXPECT_EQ(game().curMask->x(), 640);
    EXPECT_NEAR(pf::sys::Clock::now() - t0, 0.5, 2.0 / 60) << "a move takes half a second";
}

TEST_F(MovesTest, IronHoldsTheMaskForTwoSecondsEveryVisit)
{
    setDifficulty(Com::MEDIUM, Com::MEDIUM);
    play({"SS-IR-NN"});
    moveWith(Key::RIGHT);
    ASSERT_EQ(game().curCell->type, CellType::IRON());
    sounds->clear();
    // Trying to leave the iron cell plays "mean", marks it active and turns its exits red, and the
    // mask stays put.
    press(Key::RIGHT);
    EXPECT_EQ(sounds->count("mean"), 1);
    EXPECT_TRUE(game().curCell->state.active);
    EXPECT_TRUE(game().smallMap->block_right_red->visible()) << "the exits turn red";
    EXPECT_FALSE(game().smallMap->block_right->visible());
    EXPECT_EQ(cellIdx(), 1);
    // WaitIron ignores the press a second in; the release comes only after more than two seconds
    // in all.
    ASSERT_TRUE(runUntil([this] { return in<Game::WaitIron>(); }, 0.1, "WaitIron"));
    advance(1.0);
    press(Key::RIGHT);  // WaitIron takes no move
    EXPECT_EQ(cellIdx(), 1);
    EXPECT_EQ(game().steps, 1);
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 1.5, "the release"));
    EXPECT_GT(Elapsed::soFar, 2.0);
    EXPECT_TRUE(game().smallMap->block_right->visible()) << "the exits back to normal";
    EXPECT_FALSE(game().smallMap->block_right_red->visible());
    sounds->clear();
    moveWith(Key::RIGHT);
    EXPECT_EQ(sounds->count("mean"), 1) << "leaving grumbles too";
    EXPECT_EQ(cellIdx(), 2);
    EXPECT_EQ(game().steps, 2);
    // Back on the iron cell it holds again.
    moveWith(Key::LEFT);
    press(Key::LEFT);
    EXPECT_EQ(cellIdx(), 1);
    EXPECT_TRUE(game().curCell->state.active);
}

TEST_F(MovesTest, IronRefusesASecondTryBeforeTheTwoSecondsAreUp)
{
    play({"SS-IR-NN"});
    moveWith(Key::RIGHT);
    press(Key::RIGHT);
    ASSERT_TRUE(runUntil([this] { return in<Game::WaitIron>(); }, 0.1, "WaitIron"));
    // A move asked for directly (an auto cell's) is refused until the stopwatch
    // is done.
    sounds->clear();
    // ChooseMove is forced and moveRight is called directly, as an auto cell would, to show that
    // the hold still refuses with the mean sound.
    game().state = Game::ChooseMove{};
    game().moveRight(2);
    EXPECT_EQ(sounds->count("mean"), 1);
    EXPECT_EQ(cellIdx(), 1);
    EXPECT_TRUE(choosing());
}

TEST_F(MovesTest, ABrokenCellVanishesBehindTheMask)
{
    // 0 1 2
    //   3 4
    play({"SS-BB-NN\n  -NN-NN"});
    moveWith(Key::RIGHT);
    EXPECT_EQ(maskFrame(), "broken_mask_hd");
    moveWith(Key::DOWN);
    EXPECT_EQ(cellIdx(), 3);
    // After the mask leaves, the broken cell is removed and every link to it is set to -1.
    EXPECT_EQ(game().map->getCell(1), nullptr);
    EXPECT_EQ(game().map->getCell(0)->right, -1);
    EXPECT_EQ(game().map->getCell(2)->left, -1);
    EXPECT_EQ(game().map->getCell(3)->up, -1) << "the way back is gone";
    press(Key::UP);
    EXPECT_TRUE(in<Game::DoNothing>()) << "a bump";
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 1.0, "ChooseMove"));
    EXPECT_EQ(cellIdx(), 3);
    EXPECT_EQ(game().steps, 2);
}

TEST_F(MovesTest, WeirdModeDrawsFakeCellsAndLandsOnTheRealTarget)
{
    // 0 1 2
    // 3 4 5
    play({"SS-NN-NN\nNN-NN-NN"});
    game().weirdMode = true;
    sounds->clear();
    // 56 and above (modulo 100) show a fake cell, the real target is remembered.
    chooseNextCell(1, 156);
    EXPECT_TRUE(game().curCell->state.isFake);
    EXPECT_EQ(game().curCell->idx, -1);
    ASSERT_NE(game().storedCell, nullptr);
    EXPECT_EQ(game().storedCell->idx, 1);
    EXPECT_EQ(sounds->count("mean"), 1);
    game().drawCell();
    EXPECT_EQ(maskFrame(), "neutral_mask_hd");
    EXPECT_EQ(game().flame->numChildren(), 0) << "a fake cell has no flame";
    // Another fake keeps the first target.
    chooseNextCell(5, 99);
    EXPECT_TRUE(game().curCell->state.isFake);
    EXPECT_EQ(game().storedCell->idx, 1);
    // 55 and below land on the remembered target, whatever cell the move was for.
    chooseNextCell(5, 55);
    EXPECT_EQ(cellIdx(), 1);
    EXPECT_EQ(game().storedCell, nullptr);
    // With nothing stored, a low draw lands on the asked cell.
    chooseNextCell(4, 0);
    EXPECT_EQ(cellIdx(), 4);
    EXPECT_EQ(sounds->count("mean"), 2);
}

TEST_F(MovesTest, FromAFakeCellEveryDirectionMovesFromTheRealCell)
{
    // 0 1
    // 2 3
    play({"SS-NN\nNN-NN"});
    game().weirdMode = true;
    chooseNextCell(1, 60);
    game().drawCell();
    ASSERT_TRUE(game().curCell->state.isFake);
    // Up from the fake cell: the real cell 1 has no upper neighbour, yet there is
    // no bump.
    scriptRandom({10});
    press(Key::UP);
    pf::sys::Random::restore();
    EXPECT_TRUE(game().keypressed) << "a move, not a bump";
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "the arrival"));
    EXPECT_EQ(cellIdx(), 1);
    EXPECT_EQ(game().steps, 1);
}

TEST_F(MovesTest, PadButtonsAndEscapeFollowTheirRows)
{
    play({"SS-NN"});
    // B on the pad opens the escape menu and locks input like a key press.
    button(Joystick::XBOX_B);
    EXPECT_FALSE(choosing()) << "B opens the escape menu";
    EXPECT_TRUE(game().keypressed);
}

TEST_F(MovesTest, CleanupClearsThePlayViewAndMayRunTwice)
{
    setDifficulty(Com::MEDIUM, Com::EASY);
    play({"SS-NN\nNN-NN"});
    const auto stepsBar = game().stepsBar;
    // After cleanup the mask pointer is null, and the sketch, map and colour groups are empty. The
    // steps bar and timer are detached.
    game().cleanup();
    EXPECT_EQ(game().curMask, nullptr);
    EXPECT_EQ(game().minimapGroup->count(), 0);
    EXPECT_EQ(game().mapGroup->count(), 0) << "the edge dots' group goes whole";
    EXPECT_EQ(stepsBar->parent(), nullptr);
    EXPECT_EQ(game().timer->parent(), nullptr);
    EXPECT_EQ(game().colorGroup->count(), 0);
    // A second cleanup on the already cleared view must work too.
    game().cleanup();
    EXPECT_EQ(game().curMask, nullptr);
}
