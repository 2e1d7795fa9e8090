#pragma once

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace pf::display {

class BitmapData;
struct Matrix;

// One tile: a rectangle of the sheet's image and the point of it that is placed on
// the tile's position, in pixels of the rectangle; and the rectangle in texture
// coordinates (0..1 of the image), worked out once rather than at every tile drawn.
struct TileFrame
{
    Rectangle rect;
    Point centre;
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// What a Tilesheet shares with the graphics that recorded its tiles.
struct TilesheetData
{
    std::shared_ptr<BitmapData> image;
    std::vector<TileFrame> frames;
};

// One tile of a drawTiles record, ready to be drawn: corners in the graphics'
// coordinates (top-left, top-right, bottom-right, bottom-left), texture
// coordinates in 0..1, colour and alpha in 0..1.
struct TileQuad
{
    double x[4];
    double y[4];
    double u0, v0, u1, v1;
    double red, green, blue, alpha;
};

// Values per tile for these flags: x, y, index, then scale, rotation, red green blue, alpha.
std::size_t tileStride(int flags);

// False when the record names no tile of the sheet or holds a value that is not finite.
// Colours and alpha are clamped to 0..1; rotation is in degrees. The corners come out
// mapped by `toSpace`, composed with the tile's own place once rather than applied after it
// to every corner.
bool decodeTile(const TilesheetData& sheet, const double* record, int flags, const Matrix& toSpace, TileQuad& out);

// True when every tile decodeTile would place from `records` is drawn unturned at its own
// size, its corners on whole pixels and over whole texels: smoothing it reads each texel
// alone. False for any doubt (a scale or turn of `toSpace` or of a tile).
bool tilesOnWholePixels(const TilesheetData& sheet, std::span<const double> records, int flags, const Matrix& toSpace);

}  // namespace pf::display
