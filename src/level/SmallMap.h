#pragma once

#include <array>
#include <memory>
#include <string>

namespace pf::tiles {
class TileGroup;
class TileSprite;
}  // namespace pf::tiles

// Dots at the middle of the stage edges behind which the current cell has a neighbour,
// each edge with a normal and a red dot. It draws into a group of its owner's layer and
// never renders: the owner renders the layer after each change.
class SmallMap
{
public:
    // Kept as given; the difficulty rules belong to the playing screen.
    bool enabled;
    std::shared_ptr<pf::tiles::TileSprite> block_down_red;
    std::shared_ptr<pf::tiles::TileSprite> block_up_red;
    std::shared_ptr<pf::tiles::TileSprite> block_right_red;
    std::shared_ptr<pf::tiles::TileSprite> block_left_red;
    std::shared_ptr<pf::tiles::TileSprite> block_down;
    std::shared_ptr<pf::tiles::TileSprite> block_up;
    std::shared_ptr<pf::tiles::TileSprite> block_right;
    std::shared_ptr<pf::tiles::TileSprite> block_left;
    std::shared_ptr<pf::tiles::TileGroup> group;

    // Adds the eight dots to the group, all of them shown.
    SmallMap(std::shared_ptr<pf::tiles::TileGroup> group, bool enabled);
    virtual ~SmallMap() = default;
    SmallMap(const SmallMap&) = delete;
    SmallMap& operator=(const SmallMap&) = delete;

    // Shows the edge's normal dot, or with `red` its red dot, and hides the other one.
    virtual void up(bool red = false);
    virtual void down(bool red = false);
    virtual void right(bool red = false);
    virtual void left(bool red = false);
    // Hides all eight dots.
    virtual void reset();
    // Empties the whole group, tiles of others included.
    virtual void cleanup();
};

// One edge dot: its frame and centre.
struct SmallMapDot
{
    std::string frame;
    double x = 0.0;
    double y = 0.0;
};

// The eight dots in the order they are made: left, right, up, down, each normal then red.
std::array<SmallMapDot, 8> smallMapDots(double stageWidth, double stageHeight, double centerX, double centerY);
