#pragma once

#include "platform/display/Tilesheet.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pf::tiles {

class SparrowTilesheet;

// What one render of a tile layer draws, in drawing order: drawTiles records
// (x, y, tile index, scale, rotation, red, green, blue, alpha) cut into pieces.
// Tiles drawTiles can place share one piece; a tile with unequal scales or a mirror
// gets a piece of its own, recorded at the origin, with its transform beside it.
class TileDrawing
{
public:
    static constexpr int FLAGS = display::Tilesheet::TILE_SCALE | display::Tilesheet::TILE_ROTATION |
                                 display::Tilesheet::TILE_RGB | display::Tilesheet::TILE_ALPHA;
    static constexpr std::size_t STRIDE = 9;

    struct Piece
    {
        std::size_t first = 0;  // first value in records()
        std::size_t count = 0;  // values
        bool transformed = false;
        double x = 0.0;
        double y = 0.0;
        double scaleX = 1.0;
        double scaleY = 1.0;
        double rotation = 0.0;
    };

    explicit TileDrawing(const SparrowTilesheet* sheet = nullptr) : sheet_(sheet) {}

    // Starts again for the tiles of `sheet`.
    void clear(const SparrowTilesheet* sheet);
    // Rotation in degrees; colour 0xRRGGBB.
    void add(int tile, double x, double y, double scaleX, double scaleY, double rotation, bool mirror,
             std::uint32_t color, double alpha);

    const SparrowTilesheet* sheet() const { return sheet_; }
    const std::vector<double>& records() const { return records_; }
    const std::vector<Piece>& pieces() const { return pieces_; }

private:
    const SparrowTilesheet* sheet_;
    std::vector<double> records_;
    std::vector<Piece> pieces_;
};

}  // namespace pf::tiles
