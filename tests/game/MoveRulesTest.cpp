/*
 * Checks the geometry and draw rules used when the mask moves. These are the two ends of a slide,
 * where a bump bar stands when a move is blocked, and which weird draws show a fake cell. They
 * also include the height at which a flame sits for a cell being left or entered, how a colour
 * flame file is named, and how a fake cell is built. Cells get a fresh state from newCellState,
 * and each case then sets their active and ok flags. Flame heights come from a ParticleSystemEntry
 * preset that carries a resting y and an active y.
 */
#include <gtest/gtest.h>

#include "ParticleEngine/ParticleSystemEntry.h"
#include "game/MoveRules.h"
#include "level/Cell.h"
#include "level/CellState.h"

namespace {

// A stage 1280 wide and 800 high, centred at (640, 400).
const StageBox STAGE{1280, 800, 640, 400};

// Builds a cell with a fresh state for its type, so each test can then set its flags.
Cell cellOf(const CellType& type, const std::string& pic = "NN")
{
    Cell cell{.pic = pic, .type = type};
    cell.state = newCellState(type, -1);
    return cell;
}

// A flame preset whose heights may each be absent, used to check the fallback to 0.
ParticleSystemEntry preset(std::optional<std::int32_t> y, std::optional<std::int32_t> activeY)
{
    ParticleSystemEntry entry;
    entry.key = "p";
    entry.y = y;
    entry.activeY = activeY;
    entry.file = "p.plist";
    return entry;
}

}  // namespace

TEST(MoveRules, SlideEndsScrollTheWorldAgainstTheMove)
{
    // The mask stands off centre (a bump bar or a flame never moves it, but a
    // slide reads it).
    const double mx = 600, my = 410;
    // Moving right, the out point is (-100, my) and the in point is (1380, 400). Along the move,
    // each end lies 100 beyond a stage edge. Across the move, the out point keeps the mask's
    // coordinate while the in point takes the stage centre.
    const struct
    {
        MOVE direction;
        SlideEnds expected;
    } cases[] = {
        {MOVE::MOVE_RIGHT, {-100, my, 1380, 400}},
        {MOVE::MOVE_LEFT, {1380, my, -100, 400}},
        {MOVE::MOVE_UP, {mx, 900, 640, -100}},
        {MOVE::MOVE_DOWN, {mx, -100, 640, 900}},
    };
    for (const auto& c : cases) {
        const SlideEnds ends = slideEnds(c.direction, STAGE, mx, my);
        EXPECT_EQ(ends.outX, c.expected.outX) << static_cast<int>(c.direction);
        EXPECT_EQ(ends.outY, c.expected.outY) << static_cast<int>(c.direction);
        EXPECT_EQ(ends.inX, c.expected.inX) << static_cast<int>(c.direction);
        EXPECT_EQ(ends.inY, c.expected.inY) << static_cast<int>(c.direction);
    }
}

TEST(MoveRules, BumpBarStandsAtTheBlockedEdge)
{
    // Side bars stand 200 from x (640 ± 200 gives 440 and 840), and top and bottom bars stand 180
    // from y (400 ± 180 gives 220 and 580). vertical is true only for the side bars. In HD the top
    // bar sits at 100, and the bottom bar at 800 - 30 - 100 = 670.
    const MaskBox mask{640, 400, 200, 180};
    const double barHeight = 30;
    const struct
    {
        MOVE direction;
        bool hd;
        BumpPlacement expected;
    } cases[] = {
        {MOVE::MOVE_LEFT, false, {true, 440}},
        {MOVE::MOVE_RIGHT, false, {true, 840}},
        {MOVE::MOVE_UP, false, {false, 220}},
        {MOVE::MOVE_DOWN, false, {false, 580}},
        // HD keeps the side bars at the mask, the top and bottom bars near the
        // stage edges.
        {MOVE::MOVE_LEFT, true, {true, 440}},
        {MOVE::MOVE_RIGHT, true, {true, 840}},
        {MOVE::MOVE_UP, true, {false, 100}},
        {MOVE::MOVE_DOWN, true, {false, 800 - 30 - 100}},
    };
    for (const auto& c : cases) {
        const BumpPlacement bump = bumpPlacement(c.direction, mask, c.hd, 800, barHeight);
        EXPECT_EQ(bump.vertical, c.expected.vertical) << static_cast<int>(c.direction) << " hd " << c.hd;
        EXPECT_EQ(bump.value, c.expected.value) << static_cast<int>(c.direction) << " hd " << c.hd;
    }
}

TEST(MoveRules, WeirdDrawsAboveFiftyFiveShowAFakeCell)
{
    // Draws 56 to 99 give a fake cell, which is 44 of the 100 values from 0 to 99. 55 itself does
    // not.
    int fakes = 0;
    for (int r = 0; r < 100; ++r)
        fakes += weirdDrawIsFake(r) ? 1 : 0;
    EXPECT_EQ(fakes, 44);
    EXPECT_FALSE(weirdDrawIsFake(55));
    EXPECT_TRUE(weirdDrawIsFake(56));
    EXPECT_TRUE(weirdDrawIsFake(99));
    EXPECT_FALSE(weirdDrawIsFake(0));
}

TEST(MoveRules, FlameHeightsFollowTheCellsFlags)
{
    // Leaving a cell uses the active height when the flag is set and the resting height otherwise.
    // A missing preset, or a preset with no heights, gives 0.
    const auto colour = preset(-40, -90);
    EXPECT_EQ(leavingFlameOffset(colour, false), -40);
    EXPECT_EQ(leavingFlameOffset(colour, true), -90);
    EXPECT_EQ(leavingFlameOffset(std::nullopt, true), 0);
    EXPECT_EQ(leavingFlameOffset(preset(std::nullopt, std::nullopt), true), 0);

    Cell red = cellOf(CellType::COLOR("red"), "red");
    Cell iron = cellOf(CellType::IRON());
    // Entering a cell uses the active height when the cell is active. A coloured cell also uses it
    // when it is ok, but an iron cell's ok flag is ignored.
    const struct
    {
        Cell* cell;
        bool active;
        bool ok;
        std::int32_t expected;
    } cases[] = {
        {&red, false, false, -40},  {&red, true, false, -90},
        {&red, false, true, -90},  // a paired colour stands high
        {&iron, false, false, -40}, {&iron, true, false, -90},
        {&iron, false, true, -40},  // only a coloured cell looks at ok
    };
    // The same two cells are reused across rows, so each row sets both flags before the call.
    for (const auto& c : cases) {
        c.cell->state.active = c.active;
        c.cell->state.ok = c.ok;
        EXPECT_EQ(arrivingFlameOffset(colour, *c.cell), c.expected)
            << c.cell->pic << " active " << c.active << " ok " << c.ok;
    }
    EXPECT_EQ(arrivingFlameOffset(std::nullopt, red), 0);
}

TEST(MoveRules, ColourFlameFileIsNamedAfterThePicture)
{
    const Cell blue = cellOf(CellType::COLOR("blue"), "blue");
    // The file name is the picture name plus .plist, and in HD "HD" is added before the extension.
    EXPECT_EQ(colorFlameFile(blue, false), "blue.plist");
    EXPECT_EQ(colorFlameFile(blue, true), "blueHD.plist");
}

TEST(MoveRules, FakeCellIsANeutralStandInOutsideTheGrid)
{
    // Two calls return different pointers, so each fake cell is a separate object.
    const auto fake = makeFakeCell();
    const auto other = makeFakeCell();
    EXPECT_NE(fake, other) << "built afresh every time";
    // Index -1 and no right or down neighbour keep the fake outside the grid. It is a neutral NN
    // cell with only isFake set.
    EXPECT_EQ(fake->idx, -1);
    EXPECT_EQ(fake->pic, "NN");
    EXPECT_EQ(fake->type, CellType::NEUTRAL());
    EXPECT_EQ(fake->particleSystem, std::nullopt);  // no flame preset
    EXPECT_EQ(fake->right, nullptr);
    EXPECT_EQ(fake->down, nullptr);
    EXPECT_TRUE(fake->state.isFake);
    EXPECT_FALSE(fake->state.active || fake->state.ok || fake->state.isHappy || fake->state.isBroken ||
                 fake->state.isMean);
    EXPECT_EQ(fake->state.teleportId, -1);
}
