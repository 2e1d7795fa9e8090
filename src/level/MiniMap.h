#pragma once

#include <memory>
#include <optional>
#include <string>

#include "level/MOVE.h"

namespace pf::tiles {
class TileGroup;
}
struct IndexEntry;

// The sketch of one neighbour cell: its dot, a connector back toward the current cell and
// a connector with an end piece for each of its further exits. It keeps no record of its
// tiles: its drawing is whatever the group holds. The owner renders the layer.
class MiniMap
{
public:
    std::shared_ptr<pf::tiles::TileGroup> group;

    explicit MiniMap(std::shared_ptr<pf::tiles::TileGroup> group);
    virtual ~MiniMap() = default;
    MiniMap(const MiniMap&) = delete;
    MiniMap& operator=(const MiniMap&) = delete;

    // Draws a neighbour's dot at (x, y). The first true back flag (left, right, up, down)
    // says on which side of the current cell the neighbour lies; left, right, up and down
    // are its further exits. With `red`, every piece is the red one.
    virtual void add(double x, double y, bool left, bool right, bool up, bool down, bool backLeft, bool backRight,
                     bool backUp, bool backDown, bool red = false);
    // Empties the group, so also the sketches of the mini maps that share it.
    virtual void reset();
};

// The side of the dot a connector leaves from.
enum class MapSide { Left, Right, Up, Down };

struct MapPoint
{
    double x = 0.0;
    double y = 0.0;
};

// The side the connector back toward the current cell leaves from: the first true back
// flag, tested left, right, up, down; none when no flag is set.
std::optional<MapSide> miniMapBackSide(bool backLeft, bool backRight, bool backUp, bool backDown);
// The centre of a connector w x h leaving the dot at `dot` toward `side`.
MapPoint miniMapConnector(MapSide side, MapPoint dot, double w, double h);
// The centre of the end piece on the far end of a connector w x h centred at `connector`.
MapPoint miniMapEnd(MapSide side, MapPoint connector, double w, double h);
// The frame of a connector toward `side` and of the end piece of an exit toward `side`.
std::string miniMapConnectorFrame(MapSide side);
std::string miniMapEndFrame(MapSide side);

// What the playing screen gives add() for the neighbour behind `exit`: where its dot
// stands on the stage, its own exits except the one back, and the back flag of `exit`.
struct MiniMapSketch
{
    double x = 0.0;
    double y = 0.0;
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    bool backLeft = false;
    bool backRight = false;
    bool backUp = false;
    bool backDown = false;
};
MiniMapSketch miniMapSketch(MOVE exit, const IndexEntry& neighbour, double stageWidth, double stageHeight,
                            double centerX, double centerY);
