/*
 * Turns the flat number records given to drawTiles into quads ready to draw, and tests whether a
 * batch can be drawn texel for texel. A record is tileStride(flags) numbers: x, y, tile index,
 * then the optional fields in flag order. decodeTile and tilesOnWholePixels read the index, scale
 * and rotation from the same positions, so the layout has to change in all three functions
 * together.
 */
#include "platform/display/TilesheetData.h"

#include "platform/display/Matrix.h"
#include "platform/display/Tilesheet.h"

#include <algorithm>
#include <cmath>

namespace pf::display {

namespace {

double unit(double v)
{
    // NaN becomes 0, so a bad colour value darkens rather than failing the tile; e.g. 1.5 gives 1.
    return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}

bool whole(double v)
{
    // True when v has no fractional part, e.g. 3.0 but not 3.5; NaN is never whole.
    return std::floor(v) == v;
}

}  // namespace

std::size_t tileStride(int flags)
{
    // E.g. TILE_SCALE with TILE_ALPHA gives 3 + 1 + 1 = 5; all four field flags give 9. Bits such
    // as TILE_BLEND_ADD add no values.
    std::size_t n = 3;
    if ((flags & Tilesheet::TILE_SCALE) != 0)
        n += 1;
    if ((flags & Tilesheet::TILE_ROTATION) != 0)
        n += 1;
    if ((flags & Tilesheet::TILE_RGB) != 0)
        n += 3;
    if ((flags & Tilesheet::TILE_ALPHA) != 0)
        n += 1;
    return n;
}

bool decodeTile(const TilesheetData& sheet, const double* record, int flags, const Matrix& toSpace, TileQuad& out)
{
    const double index = record[2];
    // The negated comparison also rejects a NaN index; a fractional index is truncated by the
    // cast, so 2.7 picks frame 2.
    if (!(index >= 0.0) || index >= static_cast<double>(sheet.frames.size()))
        return false;
    const TileFrame& frame = sheet.frames[static_cast<std::size_t>(index)];

    std::size_t at = 3;
    double scale = 1.0;
    double rotation = 0.0;
    if ((flags & Tilesheet::TILE_SCALE) != 0)
        scale = record[at++];
    if ((flags & Tilesheet::TILE_ROTATION) != 0)
        rotation = record[at++];
    // Without TILE_RGB or TILE_ALPHA the tile is drawn untinted and opaque.
    out.red = out.green = out.blue = out.alpha = 1.0;
    if ((flags & Tilesheet::TILE_RGB) != 0) {
        out.red = unit(record[at]);
        out.green = unit(record[at + 1]);
        out.blue = unit(record[at + 2]);
        at += 3;
    }
    if ((flags & Tilesheet::TILE_ALPHA) != 0)
        out.alpha = unit(record[at]);
    // Finiteness is tested only after every field has been read; colours need no test because unit
    // maps NaN to 0 and clamps infinities.
    if (!std::isfinite(record[0]) || !std::isfinite(record[1]) || !std::isfinite(scale) || !std::isfinite(rotation))
        return false;

    // The tile's placement and toSpace become one matrix, so each corner costs only the
    // multiply-adds below.
    const Matrix m = toSpace * Matrix::of(record[0], record[1], scale, scale, rotation);
    // Each corner is a sum of one of two columns per axis: four products per axis, not eight.
    const double left = -frame.centre.x;
    const double top = -frame.centre.y;
    const double right = left + frame.rect.width;
    const double bottom = top + frame.rect.height;
    const double xl = m.a * left + m.tx;
    const double xr = m.a * right + m.tx;
    const double yl = m.b * left + m.ty;
    const double yr = m.b * right + m.ty;
    const double xt = m.c * top;
    const double xb = m.c * bottom;
    const double yt = m.d * top;
    const double yb = m.d * bottom;
    out.x[0] = xl + xt;
    out.y[0] = yl + yt;
    out.x[1] = xr + xt;
    out.y[1] = yr + yt;
    out.x[2] = xr + xb;
    out.y[2] = yr + yb;
    out.x[3] = xl + xb;
    out.y[3] = yl + yb;

    // The frame's precomputed texel edges are copied instead of dividing the rectangle by the
    // image size again.
    out.u0 = frame.u0;
    out.v0 = frame.v0;
    out.u1 = frame.u1;
    out.v1 = frame.v1;
    return true;
}

bool tilesOnWholePixels(const TilesheetData& sheet, std::span<const double> records, int flags, const Matrix& toSpace)
{
    // Any scale, skew or turn in toSpace gives false before any tile is looked at; only its
    // translation is used below.
    if (toSpace.a != 1.0 || toSpace.b != 0.0 || toSpace.c != 0.0 || toSpace.d != 1.0)
        return false;
    const bool scaled = (flags & Tilesheet::TILE_SCALE) != 0;
    const bool turned = (flags & Tilesheet::TILE_ROTATION) != 0;
    const std::size_t stride = tileStride(flags);
    // An incomplete last record is skipped here just as in drawing; an empty span gives true.
    for (std::size_t i = 0; i + stride <= records.size(); i += stride) {
        const double* record = &records[i];
        const double index = record[2];
        if (!(index >= 0.0) || index >= static_cast<double>(sheet.frames.size()))
            continue;  // not drawn
        // Rotation sits in slot 4 after a scale, else in slot 3; anything other than exactly scale
        // 1 and rotation 0 gives false.
        if ((scaled && record[3] != 1.0) || (turned && record[scaled ? 4 : 3] != 0.0))
            return false;
        const TileFrame& frame = sheet.frames[static_cast<std::size_t>(index)];
        // The corners as decodeTile works them out for an unturned tile at its own size.
        const double x = record[0] + toSpace.tx;
        const double y = record[1] + toSpace.ty;
        const double left = -frame.centre.x;
        const double top = -frame.centre.y;
        // The rectangle's origin must be whole too, so its texels start on texel boundaries as
        // well as its corners on pixels.
        if (!whole(frame.rect.x) || !whole(frame.rect.y) || !whole(left + x) || !whole(top + y) ||
            !whole(left + frame.rect.width + x) || !whole(top + frame.rect.height + y))
            return false;
    }
    return true;
}

}  // namespace pf::display
