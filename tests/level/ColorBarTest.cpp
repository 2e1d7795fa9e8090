/*
 * Checks ColorBar, which collapses a list of colour codes into one key per colour, lays the keys
 * out as a row of tiles in a shared widget group, marks a selected colour with a flame and drops
 * confirmed colours until none remain. The free functions colorTileX, colorTileY and flameY give
 * the positions draw and update use. tilesOf snapshots the group's children as frame name and
 * position, so each test compares the whole row in child order.
 */
#include "WidgetFixture.h"

#include <string>
#include <vector>

#include "level/ColorBar.h"

namespace {

struct Placed
{
    std::string frame;
    double x;
    double y;

    // Defaulted equality and the stream operator below let EXPECT_EQ compare and print whole rows.
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << p.frame << " at (" << p.x << ", " << p.y << ")";
}

// Reads children in group order, which is the order draw and update add tiles.
std::vector<Placed> tilesOf(const WidgetLayer& tiles)
{
    std::vector<Placed> placed;
    for (int i = 0; i < tiles.group->count(); ++i) {
        const auto tile = tiles.tile(i);
        placed.push_back({tile->frameName(), tile->x(), tile->y()});
    }
    return placed;
}

class ColorBarTest : public WidgetFixture
{
protected:
    WidgetLayer tiles;
};

}  // namespace

// With 40-wide tiles neighbours sit 50 apart (605 and 655, or 580 to 680) and a lone tile sits at
// 630.
TEST(ColorBarLayout, TileCentresFollowTheRowRule)
{
    const struct
    {
        std::int32_t count, b;
        double width, centerX, x;
    } cases[] = {
        {2, 1, 40, 640, 605}, {2, 2, 40, 640, 655}, {1, 1, 40, 640, 630},
        {3, 1, 40, 640, 580}, {3, 3, 40, 640, 680}, {4, 1, 30, 500, 435},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(colorTileX(c.count, c.b, c.width, c.centerX), c.x) << c.count << " tiles, tile " << c.b;
}

// Both rows lie size plus 60 above the given height: 800 - 40 - 60 = 700 and 600 - 64 - 60 = 476.
TEST(ColorBarLayout, RowAndFlameHeights)
{
    EXPECT_DOUBLE_EQ(colorTileY(800, 40), 700);
    EXPECT_DOUBLE_EQ(colorTileY(600, 64), 476);
    EXPECT_DOUBLE_EQ(flameY(700, 40, 30), 663);
    EXPECT_DOUBLE_EQ(flameY(476, 64, 20), 432);
}

TEST_F(ColorBarTest, PairsBecomeOneKeyEach)
{
    ColorBar bar({"red", "red", "blue", "blue"}, tiles.group);
    // Four entries holding two colours make count 2; y stays 0 until draw sets it.
    EXPECT_EQ(bar.count, 2);
    ASSERT_TRUE(bar.pics.has_value());
    EXPECT_EQ(bar.pics->size(), 2U);
    EXPECT_EQ(bar.y, 0);
    EXPECT_FALSE(bar.checkWin());
}

TEST_F(ColorBarTest, DrawPlacesTheRowInTheMapsOrder)
{
    ColorBar bar({"red", "red", "blue", "blue"}, tiles.group);
    bar.draw();
    // The red-black tree keeps "red" at its root, so "blue" comes first.
    EXPECT_EQ(tilesOf(tiles), (std::vector<Placed>{{"done_blue", 605, 700}, {"done_red", 655, 700}}));
    EXPECT_EQ(bar.y, 700);
}

TEST_F(ColorBarTest, ThreeColoursComeInPostOrderNotInSortedOrInsertionOrder)
{
    // Inserting red, blue, green rotates green up to the root: post-order blue, red, green.
    ColorBar bar({"red", "blue", "green", "green", "blue", "red"}, tiles.group);
    bar.draw();
    EXPECT_EQ(tilesOf(tiles),
              (std::vector<Placed>{{"done_blue", 580, 700}, {"done_red", 630, 700}, {"done_green", 680, 700}}));
}

TEST_F(ColorBarTest, UpdateMarksTheSelectedColourWithTheFlame)
{
    ColorBar bar({"red", "red", "blue", "blue"}, tiles.group);
    bar.draw();
    // The flame follows its colour's tile at the same x and at flameY; the next update replaces it
    // rather than adding a second one.
    bar.update(true, "blue");
    EXPECT_EQ(tilesOf(tiles),
              (std::vector<Placed>{{"done_blue", 605, 700}, {"flame", 605, 663}, {"done_red", 655, 700}}));

    bar.update(true, "red");
    EXPECT_EQ(tilesOf(tiles),
              (std::vector<Placed>{{"done_blue", 605, 700}, {"done_red", 655, 700}, {"flame", 655, 663}}));
}

TEST_F(ColorBarTest, NoFlameWhenNotAskedOrForAnotherColour)
{
    const struct
    {
        bool showFlame;
        pf::sys::NullableText color;
    } cases[] = {{false, "blue"}, {true, "green"}, {true, std::nullopt}, {true, "Blue"}, {true, ""}};
    ColorBar bar({"red", "red", "blue", "blue"}, tiles.group);
    bar.draw();
    for (const auto& c : cases) {
        bar.update(c.showFlame, c.color);
        EXPECT_EQ(tilesOf(tiles), (std::vector<Placed>{{"done_blue", 605, 700}, {"done_red", 655, 700}}))
            << c.color.value_or("null");
    }
}

TEST_F(ColorBarTest, UpdateKeepsTheRowHeightItDrewLast)
{
    ColorBar bar({"red", "blue"}, tiles.group);
    bar.draw();
    // update reuses y as stored instead of recomputing it.
    bar.y = 12;
    bar.update(false, std::nullopt);
    EXPECT_EQ(bar.y, 12);
}

TEST_F(ColorBarTest, ConfirmedColoursLeaveTheRowUntilTheWin)
{
    ColorBar bar({"red", "red", "blue", "blue"}, tiles.group);
    bar.draw();
    // Confirming drops the colour and lowers count; the next update re-centres the rest, so blue
    // alone moves to 630.
    bar.confirmColor("red");
    EXPECT_EQ(bar.count, 1);
    EXPECT_FALSE(bar.checkWin());
    bar.update(false, std::nullopt);
    EXPECT_EQ(tilesOf(tiles), (std::vector<Placed>{{"done_blue", 630, 700}}));

    bar.confirmColor("blue");
    EXPECT_EQ(bar.count, 0);
    EXPECT_TRUE(bar.checkWin());
    // With every colour confirmed, update draws nothing, flame included.
    bar.update(true, "blue");
    EXPECT_TRUE(tilesOf(tiles).empty());
}

TEST_F(ColorBarTest, ConfirmingAColourThatIsNoKeyChangesNothing)
{
    ColorBar bar({"red", "red", "blue", "blue"}, tiles.group);
    // An unknown colour is ignored, and confirming a colour twice counts once.
    bar.confirmColor("green");
    bar.confirmColor("red");
    bar.confirmColor("red");
    EXPECT_EQ(bar.count, 1);
    EXPECT_FALSE(bar.checkWin());
    bar.update(false, std::nullopt);
    EXPECT_EQ(tilesOf(tiles), (std::vector<Placed>{{"done_blue", 630, 700}}));
}

TEST_F(ColorBarTest, DrawingTwiceLeavesTwoTilesPerColour)
{
    ColorBar bar({"red", "blue"}, tiles.group);
    bar.draw();
    // draw adds tiles without clearing earlier ones; only dispose empties the group.
    bar.draw();
    EXPECT_EQ(tiles.group->count(), 4);
    bar.dispose();
    EXPECT_EQ(tiles.group->count(), 0);
}

TEST_F(ColorBarTest, ADisabledBarDoesNothing)
{
    tiles.group->addChild(std::make_shared<pf::tiles::TileSprite>("flame"));
    // A disabled bar keeps no pictures, ignores every call, leaves the child already in the group
    // alone, and is not won although count is 0.
    ColorBar bar({"red", "red"}, tiles.group, false);
    EXPECT_FALSE(bar.pics.has_value());
    EXPECT_EQ(bar.count, 0);
    bar.draw();
    bar.update(true, "red");
    bar.confirmColor("red");
    bar.dispose();
    EXPECT_FALSE(bar.checkWin());
    EXPECT_EQ(bar.y, 0);
    EXPECT_EQ(tiles.group->count(), 1);
}

TEST_F(ColorBarTest, ABarWithoutColoursIsWonAndDrawsNothing)
{
    // With no colours the bar is won, and draw adds no tile and leaves y at 0.
    ColorBar bar({}, tiles.group);
    bar.draw();
    EXPECT_TRUE(bar.checkWin());
    EXPECT_EQ(bar.y, 0);
    EXPECT_EQ(tiles.group->count(), 0);
}
