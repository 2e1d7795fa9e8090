#pragma once

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace pf::display {

class BitmapData;
class Graphics;
struct TilesheetData;

// Rectangles of one image, drawn in batches through a Graphics.
class Tilesheet
{
public:
    static constexpr int TILE_SCALE = 0x1;
    static constexpr int TILE_ROTATION = 0x2;
    static constexpr int TILE_RGB = 0x4;
    static constexpr int TILE_ALPHA = 0x8;
    static constexpr int TILE_BLEND_ADD = 0x10000;

    explicit Tilesheet(std::shared_ptr<BitmapData> image);

    // Returns the new tile's index. The centre is the point of the rectangle that is
    // placed on a tile's position (the top-left corner when none is given).
    int addTileRect(const Rectangle& rect, std::optional<Point> centre = std::nullopt);
    int tileCount() const;
    const std::shared_ptr<BitmapData>& bitmapData() const;

    // Records tiles into `graphics` on top of what it holds. Per tile: x, y, tile
    // index, then scale if TILE_SCALE, rotation in degrees if TILE_ROTATION, red,
    // green and blue in 0..1 if TILE_RGB, alpha in 0..1 if TILE_ALPHA. An incomplete
    // last record is ignored, and so is a record whose index names no tile.
    void drawTiles(Graphics& graphics, std::span<const double> data, bool smooth = false, int flags = 0) const;
    // The same, but `graphics` keeps the buffer itself instead of a copy, until it is
    // cleared: the owner writes into another buffer while records.use_count() > 1. A null
    // buffer draws nothing.
    void drawTiles(Graphics& graphics, std::shared_ptr<const std::vector<double>> records, bool smooth = false,
                   int flags = 0) const;

private:
    std::shared_ptr<TilesheetData> data_;
};

// The texture coordinate (0..1) of the texel edge `pixel` of an image `size` texels across: the
// least float whose product with the size, worked in float, is not below the edge. SDL's
// software renderer reads a quad's texels back by truncating that product, so a coordinate a
// hair low loses a texel and a tile drawn at its own size gets scaled, through temporary
// pictures, in every frame.
double texelEdge(double pixel, int size);

}  // namespace pf::display
