/*
 * Tests SmallMap, which places a normal and a red dot at the middle of each stage edge.
 * smallMapDots gives their frames and positions. The constructor adds the eight tiles to the group
 * in a fixed order at alpha 0.5. reset hides every dot, and each direction call shows one dot of
 * its pair. The shown helper reads the eight visibility flags in the same order smallMapDots lists
 * them.
 */
#include "WidgetFixture.h"

#include <array>
#include <functional>
#include <string>

#include "level/SmallMap.h"

namespace {

class SmallMapTest : public WidgetFixture
{
protected:
    WidgetLayer tiles;

    // The visibility of the eight dots: left, right, up, down, each normal then red.
    static std::array<bool, 8> shown(const SmallMap& map)
    {
        return {map.block_left->visible(),      map.block_left_red->visible(), map.block_right->visible(),
                map.block_right_red->visible(), map.block_up->visible(),       map.block_up_red->visible(),
                map.block_down->visible(),      map.block_down_red->visible()};
    }
};

}  // namespace

// For a 1280 by 800 stage with centre (640, 400), the dots go at x 0 and 1280 on y 400, and at y 0
// and 800 on x 640. Each position takes the normal frame first, then the red one.
TEST(SmallMapDots, EdgeMiddlesOfTheStage)
{
    const auto dots = smallMapDots(1280, 800, 640, 400);
    const struct
    {
        const char* frame;
        double x, y;
    } expected[] = {
        {"mapdot", 0, 400}, {"mapdot_red", 0, 400}, {"mapdot", 1280, 400}, {"mapdot_red", 1280, 400},
        {"mapdot", 640, 0}, {"mapdot_red", 640, 0}, {"mapdot", 640, 800},  {"mapdot_red", 640, 800},
    };
    for (std::size_t i = 0; i < dots.size(); ++i) {
        EXPECT_EQ(dots[i].frame, expected[i].frame) << i;
        EXPECT_EQ(dots[i].x, expected[i].x) << i;
        EXPECT_EQ(dots[i].y, expected[i].y) << i;
    }
}

// Built with true, all eight dots are visible until reset hides them.
TEST_F(SmallMapTest, EightDotsAtHalfAlphaAllShownUntilReset)
{
    SmallMap map(tiles.group, true);
    ASSERT_EQ(tiles.group->count(), 8);
    const auto expected = smallMapDots(1280, 800, 640, 400);
    const std::shared_ptr<pf::tiles::TileSprite> made[] = {map.block_left,      map.block_left_red, map.block_right,
                                                           map.block_right_red, map.block_up,       map.block_up_red,
                                                           map.block_down,      map.block_down_red};
    for (int i = 0; i < 8; ++i) {
        const auto tile = tiles.tile(i);
        EXPECT_EQ(tile, made[i]) << "made in this order";
        EXPECT_EQ(tile->frameName(), expected[static_cast<std::size_t>(i)].frame);
        EXPECT_EQ(tile->x(), expected[static_cast<std::size_t>(i)].x);
        EXPECT_EQ(tile->y(), expected[static_cast<std::size_t>(i)].y);
        EXPECT_EQ(tile->alpha(), 0.5);
    }
    EXPECT_EQ(shown(map), (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
    map.reset();
    EXPECT_EQ(shown(map), (std::array<bool, 8>{}));
}

// Each case resets first, so only the call's own dot is visible. A call with no argument, or with
// false, shows the normal dot, and true shows the red one.
TEST_F(SmallMapTest, EachDirectionShowsOneOfItsOwnPair)
{
    using Call = std::function<void(SmallMap&)>;
    const struct
    {
        const char* name;
        Call call;
        std::array<bool, 8> shown;
    } cases[] = {
        {"left()", [](SmallMap& m) { m.left(); }, {true, false, false, false, false, false, false, false}},
        {"left(false)", [](SmallMap& m) { m.left(false); }, {true, false, false, false, false, false, false, false}},
        {"left(true)", [](SmallMap& m) { m.left(true); }, {false, true, false, false, false, false, false, false}},
        {"right()", [](SmallMap& m) { m.right(); }, {false, false, true, false, false, false, false, false}},
        {"right(true)", [](SmallMap& m) { m.right(true); }, {false, false, false, true, false, false, false, false}},
        {"up()", [](SmallMap& m) { m.up(); }, {false, false, false, false, true, false, false, false}},
        {"up(true)", [](SmallMap& m) { m.up(true); }, {false, false, false, false, false, true, false, false}},
        {"down()", [](SmallMap& m) { m.down(); }, {false, false, false, false, false, false, true, false}},
        {"down(true)", [](SmallMap& m) { m.down(true); }, {false, false, false, false, false, false, false, true}},
    };
    SmallMap map(tiles.group, false);
    for (const auto& c : cases) {
        map.reset();
        c.call(map);
        EXPECT_EQ(shown(map), c.shown) << c.name;
    }
}

// A later call on the same side replaces the earlier dot of that pair, while the dot shown on the
// other side stays.
TEST_F(SmallMapTest, ADotStaysUntilTheNextReset)
{
    SmallMap map(tiles.group, true);
    map.reset();
    map.left();
    map.up(true);
    map.left(true);
    EXPECT_EQ(shown(map), (std::array<bool, 8>{false, true, false, false, false, true, false, false}));
}

// cleanup removes every child of the group, including tiles added before and after the SmallMap.
// Calling cleanup again, or reset after it, must not throw.
TEST_F(SmallMapTest, CleanupEmptiesTheWholeGroupAndMayRunTwice)
{
    tiles.group->addChild(std::make_shared<pf::tiles::TileSprite>("flame"));
    SmallMap map(tiles.group, true);
    tiles.group->addChild(std::make_shared<pf::tiles::TileSprite>("mapdot"));
    map.cleanup();
    EXPECT_EQ(tiles.group->count(), 0);
    map.cleanup();
    map.reset();
    EXPECT_EQ(tiles.group->count(), 0);
}
