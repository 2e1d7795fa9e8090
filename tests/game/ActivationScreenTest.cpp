/*
 * Drives the real game screen through PlayFixture on small levels written as strings, and checks
 * what the player sees and hears on activating cells. This covers teleport flashes, the selecting
 * and pairing of colour masks with their sounds and colour bar, and the start of the gathering
 * with its music, countdown and neutral cells turning mean. It also covers collecting masks and
 * the texts and pauses a beginner gets. Each test moves with step or steps, activates with SPACE
 * and runs frames until a state is reached. The sound recorder is cleared just before the part
 * whose sounds are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Key.h"
#include "app/Save.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "level/Cell.h"
#include "level/ColorBar.h"
#include "level/StepsBar.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Clock.h"
#include "tests/game/PlayFixture.h"

namespace {

// Short names for the arrow keys used in move lists.
const std::int32_t R = Key::RIGHT;
const std::int32_t L = Key::LEFT;
const std::int32_t D = Key::DOWN;

// Two reds to pair above three neutral cells, one mean mask to collect.
//  0 1 2
//  3 4 5
const PlayFixture::Level GATHERING{"SS-red-red\nNN-NN-NN", 99, "m=\"1\""};

class ActivationScreenTest : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // Ten won levels make the player no beginner, since the threshold is six, so beginner
        // texts stay out unless a test lowers the count.
        Save::slot().levelCount = 10;
    }

    // The "activate" key, then the animation, noting the highest the white flash stood.
    double activateFlashing()
    {
        // The flash is sampled on every frame until the player can choose again, so a peak of 1.0
        // means it reached full white at some frame.
        double highest = 0.0;
        press(Key::SPACE);
        EXPECT_TRUE(runUntil(
            [this, &highest] {
                highest = std::max(highest, game().blank->alpha());
                return choosing();
            },
            5.0, "the teleport"));
        return highest;
    }

    // Whether the colour's picture is still shown on the colour bar; a paired colour leaves it.
    bool onBar(const std::string& colour) const { return game().colorBar->pics->exists(colour); }
};

TEST_F(ActivationScreenTest, TeleportsLeadToTheNextIdAndWrapBehindAWhiteFlash)
{
    // Ids in the grid's order: cell 1 is teleport 1, cell 2 teleport 2, cell 3 teleport 3.
    ASSERT_NO_FATAL_FAILURE(play(Level{"SS-TT-TT-TT"}));
    // From the start onto cell 1, teleport 1, and this single step is the only one counted.
    step(R);
    sounds->clear();
    // From teleport 1 the chain goes 2, 3, wraps to 1, then 2; here a cell's index equals its
    // teleport id.
    for (const std::int32_t next : {2, 3, 1, 2}) {
        EXPECT_DOUBLE_EQ(activateFlashing(), 1.0);
        EXPECT_EQ(cellIdx(), next);
        // Once the player lands, the flash has faded back to nothing.
        EXPECT_DOUBLE_EQ(game().blank->alpha(), 0.0);
    }
    EXPECT_EQ(game().steps, 1) << "a teleport is no step";
    EXPECT_TRUE(sounds->effects().empty());
    EXPECT_FALSE(game().currentlyPlayingAction);
}

TEST_F(ActivationScreenTest, MadTeleportLeadsToAnyTeleportItselfIncluded)
{
    // The teleports' ids 1 and 2 (cells 2 and 3), the mad one's 20 (cell 1).
    ASSERT_NO_FATAL_FAILURE(play(Level{"SS-MT-TT-TT"}));
    step(R);
    // A draw of 2 picks the mad teleport's own id and keeps the player on cell 1; a draw of 0
    // picks id 1 on cell 2. The first case must come first, because each case starts from cell 1.
    const struct
    {
        std::uint32_t draw;
        std::int32_t cell;
    } cases[] = {{2, 1}, {0, 2}};
    for (const auto& c : cases) {
        ASSERT_EQ(cellIdx(), 1);
        // The draw among the three ids, then the objective line's.
        withDraws({c.draw, 0}, [&] { activateFlashing(); });
        EXPECT_EQ(cellIdx(), c.cell) << c.draw;
    }
    EXPECT_EQ(game().steps, 1);
}

TEST_F(ActivationScreenTest, PairingSelectsReselectsAndPairsWithItsSounds)
{
    //  A (red), B (blue), C (blue), red
    ASSERT_NO_FATAL_FAILURE(play(Level{"SS-red-blue-blue-red"}));
    step(R);
    sounds->clear();
    activate();
    const auto a = game().curCell;
    EXPECT_TRUE(a->state.active);
    EXPECT_EQ(game().lastActivated, a);
    EXPECT_EQ(sounds->effects(), (std::vector<std::string>{"flame"}));

    sounds->clear();
    activate();
    // Activating the selected mask again neither sounds nor deselects it.
    EXPECT_TRUE(sounds->effects().empty()) << "a second activation does nothing";
    EXPECT_TRUE(a->state.active);

    step(R);
    activate();
    const auto b = game().curCell;
    EXPECT_FALSE(a->state.active) << "another colour puts the first back to sleep";
    EXPECT_TRUE(b->state.active);
    EXPECT_EQ(game().lastActivated, b);
    EXPECT_EQ(sounds->effects(), (std::vector<std::string>{"flame"}));

    sounds->clear();
    step(R);
    activate();
    const auto c = game().curCell;
    // Blue on blue pairs: "flameup" plays and both are marked ok, while the red left asleep
    // earlier stays unpaired.
    EXPECT_EQ(sounds->effects(), (std::vector<std::string>{"flameup"}));
    EXPECT_TRUE(b->state.ok);
    EXPECT_TRUE(c->state.ok);
    EXPECT_FALSE(a->state.ok);
    EXPECT_FALSE(a->state.active);
    EXPECT_EQ(game().lastActivated, nullptr);
    // Blue leaves the bar and red remains, so the gathering has not begun.
    EXPECT_FALSE(onBar("blue"));
    EXPECT_TRUE(onBar("red"));
    EXPECT_FALSE(game().gathering);

    sounds->clear();
    activate();
    EXPECT_TRUE(sounds->effects().empty()) << "a paired mask does not react";
    EXPECT_EQ(game().lastActivated, nullptr);
}

TEST_F(ActivationScreenTest, WithoutNeutralCellsTheGatheringIsOnAtOnceAndTheStartWins)
{
    // A start cell and two reds, with no neutral cell to turn mean.
    ASSERT_NO_FATAL_FAILURE(play(Level{"SS-red-red"}));
    sounds->clear();
    // Activating the start before the gathering gives no sound and leaves the game choosing a
    // move.
    activate();
    EXPECT_TRUE(sounds->effects().empty()) << "the start cell waits for the gathering";
    EXPECT_EQ(game().state.index(), Game::States(Game::ChooseMove{}).index());

    step(R);
    activate();
    step(R);
    activate();
    // The last pair turns the gathering on at once, with no new music, no countdown, no steps bar
    // and no curtain.
    EXPECT_TRUE(game().gathering);
    EXPECT_EQ(sounds->themes(), std::vector<std::string>{}) << "no change of music";
    EXPECT_FALSE(game().timer->started);
    EXPECT_FALSE(game().stepsBar->visible());
    EXPECT_DOUBLE_EQ(game().hide->alpha(), 0.0);

    steps({L, L});
    sounds->clear();
    press(Key::SPACE);
    // Back on the start, activation plays "start" and the curtain rises to full for the win.
    EXPECT_EQ(sounds->effects(), (std::vector<std::string>{"start"}));
    ASSERT_TRUE(runUntil([this] { return in<Game::Win>() || in<Game::WaitText>(); }, 5.0, "the win"));
    EXPECT_DOUBLE_EQ(game().hide->alpha(), 1.0);
}

TEST_F(ActivationScreenTest, WithNeutralCellsTheGatheringChangesMusicStartsTheCountdownAndTurnsNeutralsMean)
{
    ASSERT_NO_FATAL_FAILURE(play(GATHERING));
    // A neutral cell entered before the gathering stays neutral.
    step(D);
    EXPECT_EQ(game().curCell->type, CellType::NEUTRAL());
    // Up and right to cell 1, the first red, then right to cell 2 for the pair that ends the
    // phase.
    steps({Key::UP, R});
    activate();
    step(R);
    sounds->clear();
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return in<Game::StartGather>(); }, 5.0, "the gathering"));
    // During StartGather the curtain is up and the music has changed, but neither the gathering
    // nor the countdown has begun.
    EXPECT_DOUBLE_EQ(game().hide->alpha(), 1.0);
    EXPECT_FALSE(game().gathering);
    EXPECT_FALSE(game().timer->started);
    ASSERT_EQ(sounds->themes(), std::vector<std::string>{"time_to_wake_up"});
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "ChooseMove"));
    EXPECT_TRUE(game().gathering);
    EXPECT_TRUE(game().timer->started);
    EXPECT_DOUBLE_EQ(game().timer->alpha(), 1.0);
    EXPECT_TRUE(game().stepsBar->visible());
    // One mask remains, matching the level's m="1".
    EXPECT_EQ(game().stepsBar->remaining, 1);
    EXPECT_EQ(sounds->currentTheme(), "time_to_wake_up");

    // Down from cell 2 to cell 5, which is now mean and carries the "mean" particles.
    step(D);
    EXPECT_EQ(game().curCell->type, CellType::MEAN());
    EXPECT_EQ(game().curCell->particleSystem.value_or(""), "mean");
    steps({L, L});
    EXPECT_EQ(game().curCell->type, CellType::MEAN()) << "the cell entered before turns mean too";
}

TEST_F(ActivationScreenTest, CollectingPastTheRequiredCountGoesOnWithoutTheFoundAllEffects)
{
    ASSERT_NO_FATAL_FAILURE(play(GATHERING));
    // Right to cell 1 and right to cell 2, pairing the reds to reach the gathering, then down to
    // cell 5.
    step(R);
    activate();
    step(R);
    activate();
    ASSERT_TRUE(runUntil([this] { return choosing() && game().gathering; }, 5.0, "the gathering"));
    step(D);
    sounds->clear();
    activate();
    EXPECT_EQ(sounds->effects(), (std::vector<std::string>{"flameup"})) << "the last required mask";
    // With the required count met, the steps bar goes away while the countdown keeps running.
    EXPECT_FALSE(game().stepsBar->visible());
    EXPECT_TRUE(game().curCell->state.active);
    EXPECT_TRUE(game().timer->started);

    // Left to cell 4, a mask past the required one: it still collects with "mean", and the count
    // drops to -1.
    step(L);
    sounds->clear();
    activate();
    EXPECT_EQ(sounds->effects(), (std::vector<std::string>{"mean"}));
    EXPECT_EQ(game().stepsBar->remaining, -1);
    EXPECT_FALSE(game().stepsBar->visible());
    EXPECT_TRUE(choosing());

    // The start wins.
    steps({Key::UP, L});
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return in<Game::Win>() || in<Game::WaitText>(); }, 5.0, "the win"));
}

TEST_F(ActivationScreenTest, TheFoundAllCurtainAndTextCostABeginnerNoCountdown)
{
    // No won levels makes the player a beginner, so the found-all curtain and text appear.
    Save::slot().levelCount = 0;
    ASSERT_NO_FATAL_FAILURE(play(Level{GATHERING.data, GATHERING.key, "t=\"60\" m=\"1\""}));
    ASSERT_NO_FATAL_FAILURE(reachGathering());
    step(D);

    // The last mask, taken well into a second of the count.
    const LevelTimer& timer = *game().timer;
    // A second boundary is waited for, then 0.6 s more, so the last mask is taken 0.6 s into a
    // counted second.
    const std::int32_t before = timer.doneSoFar;
    ASSERT_TRUE(runUntil([&] { return timer.doneSoFar > before; }, 2.0, "a counted second"));
    advance(0.6);
    // Seconds left on the clock at the moment the last mask is taken.
    const std::int32_t left = timer.seconds - timer.doneSoFar;
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return in<Game::WaitText>(); }, 5.0, "the found-all text"));
    EXPECT_EQ(bigText(), textFor("found_all_masks"));
    advance(3.0);
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 5.0, "play again"));
    EXPECT_EQ(timer.seconds - timer.doneSoFar, left) << "still from the curtain's start until the player can move";
    EXPECT_TRUE(timer.started);
    // The second under way goes on from where the curtain found it.
    advance(0.3);
    // 0.6 s plus 0.3 s gives 0.9 s into the second, so nothing more is counted; 0.2 s more gives
    // 1.1 s and one second drops.
    EXPECT_EQ(timer.seconds - timer.doneSoFar, left);
    advance(0.2);
    EXPECT_EQ(timer.seconds - timer.doneSoFar, left - 1);
}

TEST_F(ActivationScreenTest, OneTextAtATimeTheFoundAllTextTakesThePlaceOfANotice)
{
    Save::slot().levelCount = 0;
    ASSERT_NO_FATAL_FAILURE(play(GATHERING));
    ASSERT_NO_FATAL_FAILURE(reachGathering());

    // Back on the start, whose notice is due in a moment, then quickly to the last mask.
    Save::slot().curTutorial.seenStart = 0;
    steps({L, L});
    // A box counts as shown only when it is visible, not fully transparent and holds text.
    const auto shown = [](const std::shared_ptr<TextBox>& box) {
        return box->visible() && box->alpha() > 0.0 && !textOf(box).empty();
    };
    std::vector<std::string> seen;
    bool together = false;
    // Records whether both boxes were ever shown at once, and the text of each box the first time
    // it appears.
    const auto look = [&] {
        const bool notice = shown(game().timeBox);
        const bool big = shown(game().textBox);
        together = together || (notice && big);
        for (const auto& [on, box] : {std::pair{notice, game().timeBox}, std::pair{big, game().textBox}})
            if (on && std::find(seen.begin(), seen.end(), textOf(box)) == seen.end())
                seen.push_back(textOf(box));
    };
    // Every frame is looked at, the player's reading time included.
    const auto watch = [&](double seconds) {
        const double until = pf::sys::Clock::now() + seconds;
        // The comma runs `look` before the clock test; the extra second of timeout leaves room for
        // the last frames.
        EXPECT_TRUE(runUntil([&] { return look(), pf::sys::Clock::now() >= until; }, seconds + 1.0));
    };
    // Down from the start to cell 3, which is now mean and is the last required mask.
    press(D);
    ASSERT_TRUE(runUntil([&] { return look(), choosing(); }, 3.0, "the last mask"));
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([&] { return look(), in<Game::WaitText>(); }, 3.0, "the found-all text"));
    watch(3.0);
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([&] { return look(), choosing(); }, 3.0, "play again"));
    watch(3.0);
    EXPECT_FALSE(together) << "two texts over each other";
    // Only the found-all text ever appeared, so the start's notice never showed.
    EXPECT_EQ(seen, (std::vector<std::string>{textFor("found_all_masks")}));
}

// The beginner's texts and pauses, by the number of levels won.
class BeginnerPaths : public ActivationScreenTest, public testing::WithParamInterface<std::int32_t>
{};

TEST_P(BeginnerPaths, TextsAndPausesFollowTheLevelCount)
{
    // The threshold is six wins, so of the values 0, 5 and 6 only the last is no beginner.
    const bool beginner = GetParam() < 6;
    Save::slot().levelCount = GetParam();
    ASSERT_NO_FATAL_FAILURE(play(GATHERING));
    step(R);
    press(Key::SPACE);
    // The hint shows while the flame rises and is cleared once the player can move again.
    EXPECT_EQ(helpLine(), beginner ? textFor("find_pair") : "") << "while the flame rises";
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "ChooseMove"));
    EXPECT_EQ(helpLine(), "");

    step(R);
    sounds->clear();
    press(Key::SPACE);
    // A beginner stops at the gathering text; anyone else goes straight back to choosing a move.
    ASSERT_TRUE(runUntil([this] { return choosing() || in<Game::WaitText>(); }, 5.0, "the gathering"));
    EXPECT_EQ(in<Game::WaitText>(), beginner);
    if (beginner) {
        EXPECT_EQ(bigText(), textFor("gather"));
        EXPECT_EQ(sounds->count("haiku"), 0);
        press(Key::SPACE);
        ASSERT_TRUE(runUntil([this] { return choosing(); }, 5.0, "ChooseMove"));
    }
    EXPECT_TRUE(game().gathering);
    EXPECT_TRUE(game().timer->started);

    // For a beginner, from the last mask's activation to its text nothing lets a move in.
    step(D);
    press(Key::SPACE);
    // Set if the game ever let the player choose a move before the found-all text.
    bool choseMeanwhile = false;
    ASSERT_TRUE(runUntil(
        [this, &choseMeanwhile, beginner] {
            if (in<Game::WaitText>())
                return true;
            choseMeanwhile = choseMeanwhile || choosing();
            // A non-beginner's run ends once choosing is possible, while a beginner's ends only at
            // the text.
            return !beginner && choosing();
        },
        5.0, "the end of the collection"));
    EXPECT_EQ(in<Game::WaitText>(), beginner);
    if (beginner) {
        EXPECT_FALSE(choseMeanwhile);
        EXPECT_EQ(bigText(), textFor("found_all_masks"));
        EXPECT_FALSE(game().timer->started) << "the countdown waits for the text";
        press(Key::SPACE);
        ASSERT_TRUE(runUntil([this] { return choosing(); }, 5.0, "ChooseMove"));
        EXPECT_DOUBLE_EQ(game().hide->alpha(), 0.0);
    }
    EXPECT_TRUE(game().timer->started);
}

TEST_P(BeginnerPaths, WithoutNeutralCellsABeginnerIsToldToGoBackBehindTheCurtain)
{
    const bool beginner = GetParam() < 6;
    Save::slot().levelCount = GetParam();
    ASSERT_NO_FATAL_FAILURE(play(Level{"SS-red-red"}));
    step(R);
    activate();
    step(R);
    press(Key::SPACE);
    ASSERT_TRUE(runUntil([this] { return choosing() || in<Game::WaitText>(); }, 5.0, "the gathering"));
    EXPECT_EQ(in<Game::WaitText>(), beginner);
    if (beginner) {
        // A beginner gets the back-to-start text with the curtain up, and the curtain drops after
        // SPACE.
        EXPECT_EQ(bigText(), textFor("backtostart"));
        EXPECT_DOUBLE_EQ(game().hide->alpha(), 1.0);
        press(Key::SPACE);
        ASSERT_TRUE(runUntil([this] { return choosing(); }, 5.0, "ChooseMove"));
    }
    EXPECT_TRUE(game().gathering);
    EXPECT_DOUBLE_EQ(game().hide->alpha(), 0.0);
}

// 5 and 6 sit on either side of the beginner threshold, and 0 is the very first run.
INSTANTIATE_TEST_SUITE_P(LevelCount, BeginnerPaths, testing::Values(0, 5, 6));

}  // namespace
