/*
 * Draws the sketches of neighbour cells into a tile group. add places a dot, a connector on the
 * side given by miniMapBackSide, and for each open exit a connector plus an end piece. Each piece
 * is placed from the centre of the previous one with miniMapConnector and miniMapEnd, using the
 * size the piece has once it is in the group. miniMapSketch turns an exit and the neighbour's
 * index entry into the position and flags that add takes. With `red`, each frame name gets the
 * "_red" suffix.
 */
#include "level/MiniMap.h"

#include <utility>

#include "level/IndexEntry.h"
#include "platform/sys/Failure.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileSprite.h"

namespace {

// The vertical sketches keep this far from the top and bottom edges.
constexpr double EDGE_MARGIN = 30.0;

bool horizontal(MapSide side)
{
    // Only the connector frame depends on this: left and right share the horizontal frame.
    return side == MapSide::Left || side == MapSide::Right;
}

}  // namespace

std::optional<MapSide> miniMapBackSide(bool backLeft, bool backRight, bool backUp, bool backDown)
{
    // A left neighbour links back to its right, and so on.
    if (backLeft)
        return MapSide::Right;
    if (backRight)
        return MapSide::Left;
    if (backUp)
        return MapSide::Down;
    if (backDown)
        return MapSide::Up;
    return std::nullopt;
}

MapPoint miniMapConnector(MapSide side, MapPoint dot, double w, double h)
{
    switch (side) {
    // A connector is centred half its length from the dot, so one end lies on the dot's centre:
    // with the dot at (100, 50) and the connector 20 wide, the left connector is centred at (90,
    // 50).
    case MapSide::Left: return {dot.x - w * 0.5, dot.y};
    case MapSide::Right: return {dot.x + w * 0.5, dot.y};
    case MapSide::Up: return {dot.x, dot.y - h * 0.5};
    case MapSide::Down: return {dot.x, dot.y + h * 0.5};
    }
    return dot;
}

MapPoint miniMapEnd(MapSide side, MapPoint connector, double w, double h)
{
    // The end piece goes another half connector further, measured with the connector's size, not
    // its own: a left connector centred at (90, 50), 20 wide, puts the end at (80, 50).
    return miniMapConnector(side, connector, w, h);
}

std::string miniMapConnectorFrame(MapSide side)
{
    return horizontal(side) ? "hmappath" : "vmappath";
}

std::string miniMapEndFrame(MapSide side)
{
    switch (side) {
    case MapSide::Up: return "upmappath";
    case MapSide::Down: return "downmappath";
    case MapSide::Left:
    case MapSide::Right: break;
    }
    // Left and right exits end in a plain dot frame; only up and down have their own end frames.
    return "dotmappath";
}

MiniMapSketch miniMapSketch(MOVE exit, const IndexEntry& neighbour, double stageWidth, double stageHeight,
                            double centerX, double centerY)
{
    // A neighbour index below zero means there is no exit on that side.
    const bool left = neighbour.left >= 0;
    const bool right = neighbour.right >= 0;
    const bool up = neighbour.up >= 0;
    const bool down = neighbour.down >= 0;
    MiniMapSketch sketch;
    switch (exit) {
    // Fields follow the struct order: x, y, left, right, up, down, then the four back flags. For a
    // left exit the dot stands halfway to the left edge, its right exit is cleared because that is
    // the way back, and backLeft makes add draw the connector on the dot's right.
    case MOVE::MOVE_LEFT: sketch = {centerX * 0.5, centerY, left, false, up, down, true, false, false, false}; break;
    case MOVE::MOVE_DOWN:
        // For a down exit the dot stands 30 above the bottom edge; up is cleared as the way back.
        sketch = {centerX, stageHeight - EDGE_MARGIN, left, right, false, down, false, false, false, true};
        break;
    case MOVE::MOVE_UP: sketch = {centerX, EDGE_MARGIN, left, right, up, false, false, false, true, false}; break;
    case MOVE::MOVE_RIGHT:
        // Three quarters across the stage, the mirror of the left case at one quarter.
        sketch = {stageWidth * 0.25 * 3, centerY, false, right, up, down, false, true, false, false};
        break;
    }
    // For any MOVE value other than the four handled, the sketch keeps its defaults: at (0, 0)
    // with no flags.
    return sketch;
}

MiniMap::MiniMap(std::shared_ptr<pf::tiles::TileGroup> tiles) : group(std::move(tiles))
{
    if (!group)
        throw pf::Failure("MiniMap: no tile group");
}

void MiniMap::add(double x, double y, bool left, bool right, bool up, bool down, bool backLeft, bool backRight,
                  bool backUp, bool backDown, bool red)
{
    const std::string suffix = red ? "_red" : "";
    const auto dot = std::make_shared<pf::tiles::TileSprite>("dotmappath" + suffix);
    dot->setX(x);
    dot->setY(y);
    group->addChild(dot);
    const MapPoint centre{x, y};

    // A connector knows its size only once it is in the layer's group.
    auto connect = [&](MapSide side) {
        const auto connector =
            group->addChild(std::make_shared<pf::tiles::TileSprite>(miniMapConnectorFrame(side) + suffix));
        const MapPoint at = miniMapConnector(side, centre, connector->width(), connector->height());
        connector->setX(at.x);
        connector->setY(at.y);
        return connector;
    };

    // At most one connector back is drawn, since only the first true back flag counts.
    if (const std::optional<MapSide> back = miniMapBackSide(backLeft, backRight, backUp, backDown))
        connect(*back);

    const std::pair<bool, MapSide> exits[] = {
        {left, MapSide::Left}, {right, MapSide::Right}, {up, MapSide::Up}, {down, MapSide::Down}};
    // Exits are drawn in the order left, right, up, down.
    for (const auto& [open, side] : exits) {
        if (!open)
            continue;
        const auto connector = connect(side);
        const MapPoint at =
            miniMapEnd(side, MapPoint{connector->x(), connector->y()}, connector->width(), connector->height());
        auto end = group->addChild(std::make_shared<pf::tiles::TileSprite>(miniMapEndFrame(side) + suffix));
        end->setX(at.x);
        end->setY(at.y);
    }
}

void MiniMap::reset()
{
    // Removing at index 0 until the group is empty clears every child, including tiles added by
    // others.
    while (group->count() > 0)
        group->removeChildAt(0);
}
