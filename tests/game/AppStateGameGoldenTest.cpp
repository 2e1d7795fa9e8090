/*
 * Golden-image tests of the play screen. Each test brings the fixed CROSS level to one moment and
 * compares the drawn stage with a reference picture under FOLDER through expectGolden.
 * setDifficulty's two values decide which exit indicators appear: neighbour sketches or edge dots.
 */
#include <gtest/gtest.h>

#include "app/Com.h"
#include "app/Key.h"
#include "game/AppStateGame.h"
#include "tests/game/PlayFixture.h"

namespace {

using Game = AppStateGame;

class PlayGoldenTest : public PlayFixture
{
protected:
    static constexpr const char* FOLDER = "tests/game/golden";

    // Pictures of a level under way: every frame before them draws, as the game's do.
    Options startOptions() const override { return {}; }
};

//  0 1 2
//  3 4 .
//  . 5 .
const PlayFixture::Level CROSS{"NN-red-  \nred-SS-  \n  -NN-  "};

}  // namespace

TEST_F(PlayGoldenTest, OpeningShowsTheLevelNumberOverTheCurtain)
{
    // As the opening test shows with 5 and "6", the number drawn is levelCount plus one, so here
    // it is 12.
    Save::slot().levelCount = 11;
    enterGame(CROSS);
    ASSERT_TRUE(runUntil([this] { return in<Game::LevelNumber>(); }, 1.0, "the number"));
    advance(0.8);  // faded in, held
    expectGolden(FOLDER, "opening_number.png");
}

TEST_F(PlayGoldenTest, FirstPhaseWithTheNeighbourSketches)
{
    setDifficulty(Com::MEDIUM, Com::EASY);
    play(CROSS);
    // A fifth of a second into play, once the indicators are drawn.
    advance(0.2);
    expectGolden(FOLDER, "first_phase_sketches.png");
}

TEST_F(PlayGoldenTest, FirstPhaseWithTheEdgeDots)
{
    setDifficulty(Com::MEDIUM, Com::MEDIUM);
    play(CROSS);
    advance(0.2);
    expectGolden(FOLDER, "first_phase_dots.png");
}

TEST_F(PlayGoldenTest, SlideMidway)
{
    setDifficulty(Com::MEDIUM, Com::MEDIUM);
    play(CROSS);
    press(Key::LEFT);
    // The slide-out lasts a quarter second, so 0.12 s catches the leaving mask about halfway.
    advance(0.12);
    expectGolden(FOLDER, "slide_midway.png");
}
