/*
 * Tests what the play screen shows about the ways out and the objective. dots() reads the
 * visibility of the SmallMap's eight edge dots, a normal and a red one per direction. sketchDots()
 * finds the neighbour-sketch tiles in minimapGroup by their frame name and position. The tests
 * play a level, or set fields of the game directly and call updateSmallMap. They then compare
 * these vectors, or the target alphas and texts, against difficulty, visual mode and phase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Com.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "level/SmallMap.h"
#include "level/StepsBar.h"
#include "platform/text/PxTextField.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileSprite.h"
#include "tests/game/PlayFixture.h"

namespace {

using Game = AppStateGame;

class IndicatorsTest : public PlayFixture
{
protected:
    // Which edge dots show: left, right, up, down, each normal then red.
    std::vector<bool> dots() const
    {
        const SmallMap& map = *game().smallMap;
        return {map.block_left->visible(),      map.block_left_red->visible(), map.block_right->visible(),
                map.block_right_red->visible(), map.block_up->visible(),       map.block_up_red->visible(),
                map.block_down->visible(),      map.block_down_red->visible()};
    }
    // The neighbour dots of the mini maps, as frame@x,y: the dots standing where
    // a sketch is centred (end pieces share the dot's picture but stand
    // elsewhere).
    std::vector<std::string> sketchDots() const
    {
        const App& stageApp = game().app;
        // Centres of the four sketch places, in the order left, down, up, right. On a 1280 by 800
        // stage, for example, they are (320,400), (640,770), (640,30) and (960,400).
        const double centres[][2] = {{stageApp.centerX * 0.5, stageApp.centerY},
                                     {stageApp.centerX, stageApp.stageHeight - 30},
                                     {stageApp.centerX, 30},
                                     {stageApp.stageWidth * 0.75, stageApp.centerY}};
        std::vector<std::string> found;
        const auto& group = *game().minimapGroup;
        // Children are read in group order, so the found list follows the order the game added the
        // sketches, not the order of centres.
        for (int i = 0; i < group.count(); ++i) {
            const auto tile = std::dynamic_pointer_cast<pf::tiles::TileSprite>(group.getChildAt(i));
            // starts_with lets both the normal and the red frames ("dotmappath_red") through, so
            // the iron test can tell them apart by name.
            if (!tile || !tile->frameName().starts_with("dotmappath"))
                continue;
            for (const auto& c : centres)
                if (tile->x() == c[0] && tile->y() == c[1])
                    found.push_back(tile->frameName() + "@" + std::to_string(static_cast<int>(tile->x())) + "," +
                                    std::to_string(static_cast<int>(tile->y())));
        }
        return found;
    }
};

// A start with exits left and down; the left neighbour has exits up and left.
//  0 1 2
//  3 4 .
//  . 5 .
const PlayFixture::Level CROSS{"NN-NN-  \nNN-SS-  \n  -NN-  "};

}  // namespace

TEST_F(IndicatorsTest, ExitIndicatorsByDifficultyAndVisualMode)
{
    // The entries follow the dots() order, so left, up and down normal are indices 0, 4 and 6.
    const std::vector<bool> NO_DOTS(8, false);
    const std::vector<bool> LEFT_UP_DOWN = {true, false, false, false, true, false, true, false};
    // Sketch positions for the left, down and up neighbours of cell 4.
    const std::vector<std::string> SKETCHES = {"dotmappath@320,400", "dotmappath@640,770", "dotmappath@640,30"};
    const struct
    {
        std::int32_t difficulty;
        std::int32_t visualMode;
        std::vector<bool> dots;
        std::vector<std::string> sketches;
    } cases[] = {
        {Com::EASY, Com::EASY, NO_DOTS, SKETCHES},    {Com::EASY, Com::MEDIUM, LEFT_UP_DOWN, {}},
        {Com::EASY, Com::HARD, NO_DOTS, SKETCHES},    {Com::MEDIUM, Com::EASY, NO_DOTS, SKETCHES},
        {Com::MEDIUM, Com::MEDIUM, LEFT_UP_DOWN, {}}, {Com::MEDIUM, Com::HARD, NO_DOTS, SKETCHES},
        {Com::HARD, Com::EASY, NO_DOTS, {}},          {Com::HARD, Com::MEDIUM, NO_DOTS, {}},
        {Com::HARD, Com::HARD, NO_DOTS, {}},
    };
    // Start cell 4: left is 3, up is 1, down is 5.
    for (const auto& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + " visual mode " + std::to_string(c.visualMode));
        setDifficulty(c.difficulty, c.visualMode);
        play(CROSS);
        EXPECT_EQ(dots(), c.dots);
        EXPECT_EQ(sketchDots(), c.sketches);
        EXPECT_EQ(game().target_1->alpha(), 1.0) << "the objective on every difficulty";
    }
}

TEST_F(IndicatorsTest, ObjectivePanelFollowsThePhase)
{
    play(CROSS);
    Game& g = game();
    // Gives "(none)" when the box has no text field, so a missing text fails the comparison
    // instead of crashing.
    const auto text = [](const std::shared_ptr<TextBox>& box) { return box->txt ? box->txt->text() : "(none)"; };
    const std::vector<std::string> hints = *Language::getArray("tutorial_seenStart");
    // The start hint is any one entry of the tutorial_seenStart array, so only membership is
    // checked.
    EXPECT_NE(std::find(hints.begin(), hints.end(), text(g.curTargetText)), hints.end()) << text(g.curTargetText);
    const auto& t1 = *g.target_1;
    // The panel stands left of target_1 by half its width plus 20, and 5 below its lower half.
    EXPECT_EQ(g.curTargetText->x(), t1.x() - t1.width() * 0.5 - 20);
    EXPECT_EQ(g.curTargetText->y(), t1.y() + t1.height() * 0.5 + 5);

    // Gathering with three masks to collect.
    g.gathering = true;
    g.requiredFire = 3;
    g.stepsBar->remaining = 3;
    g.updateSmallMap();
    EXPECT_EQ(g.target_1->alpha(), 0.0);
    EXPECT_EQ(g.target_2->alpha(), 1.0);
    EXPECT_EQ(text(g.curTargetText), "Gather the mean masks");
    EXPECT_EQ(text(g.rqText), "3");
    // The count sits 50 left of and 30 above target_1's position.
    EXPECT_EQ(g.rqText->x(), t1.x() - 50);
    EXPECT_EQ(g.rqText->y(), t1.y() - 30);

    // All collected: the way back.
    g.stepsBar->remaining = 0;
    g.updateSmallMap();
    EXPECT_EQ(g.target_2->alpha(), 0.0);
    EXPECT_EQ(g.target_3->alpha(), 1.0);
    EXPECT_EQ(text(g.curTargetText), *Language::get("backtostart"));
    EXPECT_EQ(text(g.rqText), "");

    // A level that requires no mask.
    g.requiredFire = 0;
    // target_3 is cleared first, so the check shows that a level with no masks to collect brings
    // up target_22.
    g.target_3->setAlpha(0.0);
    g.updateSmallMap();
    EXPECT_EQ(g.target_22->alpha(), 1.0);
    EXPECT_EQ(text(g.curTargetText), *Language::get("backtostart"));
}

TEST_F(IndicatorsTest, IronHoldDrawsTheNeighboursInRed)
{
    // Visual mode EASY shows sketches, which the iron hold turns red.
    setDifficulty(Com::MEDIUM, Com::EASY);
    // 0 1 2
    play({"SS-IR-NN"});
    press(Key::RIGHT);
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "the arrival"));
    // On iron cell 1 the neighbours are cells 0 and 2, sketched left at x 320 and right at x 960.
    EXPECT_EQ(sketchDots(), (std::vector<std::string>{"dotmappath@320,400", "dotmappath@960,400"}));
    // This press starts the iron hold, and the sketches switch to the red frame at the same
    // places.
    press(Key::RIGHT);
    EXPECT_EQ(sketchDots(), (std::vector<std::string>{"dotmappath_red@320,400", "dotmappath_red@960,400"}));
    ASSERT_TRUE(runUntil([this] { return choosing(); }, 3.0, "the release"));
    EXPECT_EQ(sketchDots(), (std::vector<std::string>{"dotmappath@320,400", "dotmappath@960,400"}));
}

TEST_F(IndicatorsTest, AFakeCellShowsNoExits)
{
    setDifficulty(Com::MEDIUM, Com::MEDIUM);
    play({"SS-NN-NN"});
    game().weirdMode = true;
    // A draw of 99 is at least 56, so weird mode turns the move into a fake cell.
    chooseNextCell(1, 99);
    ASSERT_TRUE(game().curCell->state.isFake);
    // The map is reset before updating, so any dot left from the earlier real cell cannot pass for
    // one of the fake cell's.
    game().smallMap->reset();
    game().updateSmallMap();
    EXPECT_EQ(dots(), std::vector<bool>(8, false));
}

TEST_F(IndicatorsTest, ANeighbourNumberedZeroShowsLikeAnyOther)
{
    // The first cell of the grid, number 0, is the start's left or upper neighbour.
    const struct
    {
        const char* level;
        std::vector<bool> dots;
        std::string sketch;
    } cases[] = {
        {"NN-SS", {true, false, false, false, false, false, false, false}, "dotmappath@320,400"},
        {"NN\nSS", {false, false, false, false, true, false, false, false}, "dotmappath@640,30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        setDifficulty(Com::MEDIUM, Com::MEDIUM);
        play({c.level});
        EXPECT_EQ(dots(), c.dots);
        setDifficulty(Com::MEDIUM, Com::EASY);
        play({c.level});
        EXPECT_EQ(sketchDots(), std::vector<std::string>{c.sketch});
    }
}
