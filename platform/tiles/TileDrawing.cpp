/*
 * Builds the flat record list a tile layer hands to drawTiles. clear binds the sheet and empties
 * both lists, then each add appends one STRIDE-value record in drawing order. Consecutive plain
 * tiles share a piece, while an unevenly scaled or mirrored tile gets a transformed piece of its
 * own.
 */
#include "platform/tiles/TileDrawing.h"

namespace pf::tiles {

void TileDrawing::clear(const SparrowTilesheet* sheet)
{
    sheet_ = sheet;
    records_.clear();
    pieces_.clear();
}

void TileDrawing::add(int tile, double x, double y, double scaleX, double scaleY, double rotation, bool mirror,
                      std::uint32_t color, double alpha)
{
    // Each channel becomes 0..1: 0xFF8000 gives red 1.0, green 128/255 ≈ 0.502 and blue 0.
    const double red = static_cast<double>((color >> 16) & 0xFF) / 255.0;
    const double green = static_cast<double>((color >> 8) & 0xFF) / 255.0;
    const double blue = static_cast<double>(color & 0xFF) / 255.0;
    const std::size_t first = records_.size();
    if (scaleX == scaleY && !mirror) {
        records_.insert(records_.end(), {x, y, static_cast<double>(tile), scaleX, rotation, red, green, blue, alpha});
        // A transformed piece closes the batch, so the next plain tile opens a new piece and
        // drawing order is kept.
        if (pieces_.empty() || pieces_.back().transformed)
            pieces_.push_back(Piece{first, 0});
        pieces_.back().count += STRIDE;
        return;
    }
    // drawTiles takes a single scale, so this tile is recorded unscaled at the origin and its
    // piece carries the position, both scales and the rotation; a mirror becomes a negative
    // scaleX.
    records_.insert(records_.end(), {0.0, 0.0, static_cast<double>(tile), 1.0, 0.0, red, green, blue, alpha});
    pieces_.push_back(Piece{first, STRIDE, true, x, y, mirror ? -scaleX : scaleX, scaleY, rotation});
}

}  // namespace pf::tiles
