#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/Hash.h"
#include "platform/sys/Text.h"

namespace pf::tiles {
class TileGroup;
class TileSprite;
}  // namespace pf::tiles

// The row of colours whose pair is still to be found, near the bottom of the stage, with
// a flame over the colour of the selected cell. It draws into a group of its owner's
// layer and never renders: the owner renders the layer after each change.
class ColorBar
{
public:
    // Where the row stands; 0 until draw has placed a tile.
    double y = 0.0;
    bool enabled;
    // The colours not yet confirmed, as keys (the values mean nothing); none while disabled.
    std::optional<pf::sys::Hash<std::int32_t>> pics;
    std::shared_ptr<pf::tiles::TileGroup> group;
    std::int32_t count = 0;

    // A colour listed several times is one key. A disabled bar does nothing at all.
    ColorBar(const std::vector<std::string>& colors, std::shared_ptr<pf::tiles::TileGroup> group, bool enabled = true);
    virtual ~ColorBar() = default;
    ColorBar(const ColorBar&) = delete;
    ColorBar& operator=(const ColorBar&) = delete;

    virtual bool checkWin();
    // Lowers the count only when `color` was still a key.
    virtual void confirmColor(const std::string& color);
    // Lays the row out again; with `showFlame`, the flame stands over the tile of `color`.
    virtual void update(bool showFlame, const pf::sys::NullableText& color);
    virtual void dispose();
    // Adds the row to what the group holds and remembers its y.
    virtual void draw();

private:
    // Adds and places one tile per key, in the map's order; the tile of `flameColor`
    // gets the flame. Answers the y of the last tile (0 without tiles).
    double layOut(const pf::sys::NullableText& flameColor);
    std::shared_ptr<pf::tiles::TileSprite> addTile(const std::string& frame);
};

// The centre x of tile b (from 1) of a row of `count` tiles `tileWidth` wide, 10 apart.
double colorTileX(std::int32_t count, std::int32_t b, double tileWidth, double centerX);
// The centre y of a tile `tileHeight` high: its height plus 60 above the stage's bottom.
double colorTileY(double stageHeight, double tileHeight);
// The centre y of the flame standing 2 pixels above a tile.
double flameY(double tileY, double tileHeight, double flameHeight);
