/*
 * Tests the minimap: the pure helpers for the back side, connector and end geometry, frame names
 * and neighbour sketches, and MiniMap drawing into a tile group that instances can share. The
 * fixture turns the group's tiles, in the order they were added, into Piece records of frame name
 * and position, so a test compares a whole drawing with one vector. An IndexEntry holds a
 * neighbour's four exits, and -1 means there is no exit on that side.
 */
#include "WidgetFixture.h"

#include <string>
#include <vector>

#include "level/IndexEntry.h"
#include "level/MiniMap.h"

namespace {

// One drawn tile, compared field by field; the stream operator below lets gtest print it when a
// check fails.
struct Piece
{
    std::string frame;
    double x;
    double y;

    bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& p)
{
    return out << p.frame << " at (" << p.x << ", " << p.y << ")";
}

class MiniMapTest : public WidgetFixture
{
protected:
    WidgetLayer tiles;

    // Reads the group's tiles in the order they were added.
    std::vector<Piece> pieces() const
    {
        std::vector<Piece> drawn;
        for (int i = 0; i < tiles.group->count(); ++i) {
            const auto tile = tiles.tile(i);
            drawn.push_back({tile->frameName(), tile->x(), tile->y()});
        }
        return drawn;
    }
};

// Builds the red expectations from the plain ones by appending the suffix to each frame name.
std::vector<Piece> withSuffix(std::vector<Piece> list, const std::string& suffix)
{
    for (Piece& p : list)
        p.frame += suffix;
    return list;
}

// Fills the four exit values; the tests pass -1 for a side without an exit.
IndexEntry entry(std::int32_t left, std::int32_t right, std::int32_t up, std::int32_t down)
{
    IndexEntry e;
    e.left = left;
    e.right = right;
    e.up = up;
    e.down = down;
    return e;
}

}  // namespace

// The flags are checked in the order left, right, up, down, and the first true one gives the
// opposite side. Left gives Right, up gives Down, and all false gives no side.
TEST(MiniMapRules, TheFirstBackFlagChoosesTheSideBackToTheCurrentCell)
{
    const struct
    {
        bool l, r, u, d;
        std::optional<MapSide> side;
    } cases[] = {
        {false, false, false, false, std::nullopt}, {true, false, false, false, MapSide::Right},
        {false, true, false, false, MapSide::Left}, {false, false, true, false, MapSide::Down},
        {false, false, false, true, MapSide::Up},   {true, true, true, true, MapSide::Right},
        {false, true, true, false, MapSide::Left},  {false, false, true, true, MapSide::Down},
    };
    for (const auto& c : cases)
        EXPECT_EQ(miniMapBackSide(c.l, c.r, c.u, c.d), c.side) << c.l << c.r << c.u << c.d;
}

// For the dot at (100, 50), with 30 and 20 as the last two arguments, horizontal steps are 15 and
// vertical steps are 10. The connector lies one step from the dot, and the end one more step
// beyond the connector: Left gives 85, then 70.
TEST(MiniMapRules, ConnectorsAndEndsReachOneConnectorLengthFromTheDot)
{
    const struct
    {
        MapSide side;
        double cx, cy, ex, ey;
        const char* connector;
        const char* end;
    } cases[] = {
        {MapSide::Left, 85, 50, 70, 50, "hmappath", "dotmappath"},
        {MapSide::Right, 115, 50, 130, 50, "hmappath", "dotmappath"},
        {MapSide::Up, 100, 40, 100, 30, "vmappath", "upmappath"},
        {MapSide::Down, 100, 60, 100, 70, "vmappath", "downmappath"},
    };
    for (const auto& c : cases) {
        const MapPoint at = miniMapConnector(c.side, {100, 50}, 30, 20);
        EXPECT_EQ(at.x, c.cx);
        EXPECT_EQ(at.y, c.cy);
        const MapPoint end = miniMapEnd(c.side, at, 30, 20);
        EXPECT_EQ(end.x, c.ex);
        EXPECT_EQ(end.y, c.ey);
        EXPECT_EQ(miniMapConnectorFrame(c.side), c.connector);
        EXPECT_EQ(miniMapEndFrame(c.side), c.end);
    }
}

// A neighbour is placed halfway between the centre and the stage edge across, or 30 pixels from
// the top or bottom edge. Left gives x 320 and up gives y 30; down gives y 770, which is 800 - 30.
// The back flag set is the one named by the move.
TEST(MiniMapRules, SketchOfEachNeighbourOnA1280By800Stage)
{
    // The neighbour has every exit; the one leading back is never drawn as an exit.
    const IndexEntry all = entry(1, 2, 3, 4);
    const struct
    {
        MOVE exit;
        MiniMapSketch sketch;
    } cases[] = {
        {MOVE::MOVE_LEFT, {320, 400, true, false, true, true, true, false, false, false}},
        {MOVE::MOVE_RIGHT, {960, 400, false, true, true, true, false, true, false, false}},
        {MOVE::MOVE_UP, {640, 30, true, true, true, false, false, false, true, false}},
        {MOVE::MOVE_DOWN, {640, 770, true, true, false, true, false, false, false, true}},
    };
    for (const auto& c : cases) {
        const MiniMapSketch s = miniMapSketch(c.exit, all, 1280, 800, 640, 400);
        const MiniMapSketch& e = c.sketch;
        EXPECT_EQ(s.x, e.x);
        EXPECT_EQ(s.y, e.y);
        EXPECT_EQ((std::vector<bool>{s.left, s.right, s.up, s.down, s.backLeft, s.backRight, s.backUp, s.backDown}),
                  (std::vector<bool>{e.left, e.right, e.up, e.down, e.backLeft, e.backRight, e.backUp, e.backDown}))
            << static_cast<int>(c.exit);
    }
}

// An exit value of 0 or 7 counts as an exit and -1 does not. A neighbour with no exits still gets
// its back flag.
TEST(MiniMapRules, SketchShowsOnlyTheNeighboursOwnExits)
{
    const MiniMapSketch s = miniMapSketch(MOVE::MOVE_LEFT, entry(0, -1, -1, 7), 1280, 800, 640, 400);
    EXPECT_TRUE(s.left);
    EXPECT_FALSE(s.up);
    EXPECT_TRUE(s.down);
    const MiniMapSketch none = miniMapSketch(MOVE::MOVE_UP, entry(-1, -1, -1, -1), 1280, 800, 640, 400);
    EXPECT_FALSE(none.left || none.right || none.up || none.down);
    EXPECT_TRUE(none.backUp);
}

// The dot comes first, then the connector toward the back side. For backLeft that connector is on
// the right, at +20. Each exit then adds its connector and end, left before up: 300 and 280, then
// 380 and 360.
TEST_F(MiniMapTest, AddDrawsDotBackConnectorAndEachExitInOrder)
{
    MiniMap map(tiles.group);
    map.add(320, 400, true, false, true, false, true, false, false, false);
    EXPECT_EQ(pieces(), (std::vector<Piece>{{"dotmappath", 320, 400},
                                            {"hmappath", 340, 400},
                                            {"hmappath", 300, 400},
                                            {"dotmappath", 280, 400},
                                            {"vmappath", 320, 380},
                                            {"upmappath", 320, 360}}));
}

// With the trailing true, the same pieces are drawn at the same places, with "_red" added to each
// frame name.
TEST_F(MiniMapTest, RedSketchUsesTheRedFramesAtTheSamePlaces)
{
    MiniMap map(tiles.group);
    map.add(320, 400, true, false, true, false, true, false, false, false, true);
    EXPECT_EQ(pieces(), withSuffix({{"dotmappath", 320, 400},
                                    {"hmappath", 340, 400},
                                    {"hmappath", 300, 400},
                                    {"dotmappath", 280, 400},
                                    {"vmappath", 320, 380},
                                    {"upmappath", 320, 360}},
                                   "_red"));
}

// The back connector below the dot and the down exit's connector share the tile (640, 50), so it
// appears twice.
TEST_F(MiniMapTest, RightAndDownExitsOfTheUpperNeighbour)
{
    MiniMap map(tiles.group);
    map.add(640, 30, false, true, false, true, false, false, true, false);
    EXPECT_EQ(pieces(), (std::vector<Piece>{{"dotmappath", 640, 30},
                                            {"vmappath", 640, 50},
                                            {"hmappath", 660, 30},
                                            {"dotmappath", 680, 30},
                                            {"vmappath", 640, 50},
                                            {"downmappath", 640, 70}}));
}

// Only the first set back flag draws a connector: right, up and down all set give one connector on
// the left, at x 80. Resetting before each case keeps the earlier drawings out of the group.
TEST_F(MiniMapTest, OnlyTheFirstBackFlagDrawsAConnector)
{
    const struct
    {
        bool l, r, u, d;
        std::vector<Piece> drawn;
    } cases[] = {
        {false, false, false, false, {{"dotmappath", 100, 100}}},
        {false, true, true, true, {{"dotmappath", 100, 100}, {"hmappath", 80, 100}}},
        {false, false, true, true, {{"dotmappath", 100, 100}, {"vmappath", 100, 120}}},
        {false, false, false, true, {{"dotmappath", 100, 100}, {"vmappath", 100, 80}}},
    };
    MiniMap map(tiles.group);
    for (const auto& c : cases) {
        map.reset();
        map.add(100, 100, false, false, false, false, c.l, c.r, c.u, c.d);
        EXPECT_EQ(pieces(), c.drawn) << c.l << c.r << c.u << c.d;
    }
}

// Each add draws a dot, a back connector and one exit, which is 4 tiles. Resetting one MiniMap
// clears all 8, including those drawn by the other.
TEST_F(MiniMapTest, ResetEmptiesTheSharedGroup)
{
    MiniMap left(tiles.group);
    MiniMap right(tiles.group);
    left.add(320, 400, true, false, false, false, true, false, false, false);
    right.add(960, 400, false, true, false, false, false, true, false, false);
    EXPECT_EQ(tiles.group->count(), 8);
    left.reset();
    EXPECT_EQ(tiles.group->count(), 0);
}
