/*
 * Binds a named frame of a sheet to a tile and emits one drawing record for it. useSheet caches
 * the frame's index and size, and addTo adds the parents' origin to the tile's own position.
 */
#include "platform/tiles/TileSprite.h"

#include "platform/tiles/SparrowTilesheet.h"
#include "platform/tiles/TileDrawing.h"
#include "platform/tiles/TileLayer.h"

#include <cmath>

namespace pf::tiles {

TileSprite::TileSprite(std::string frameName) : frameName_(std::move(frameName)) {}

TileSprite::TileSprite(const TileLayer& layer, std::string frameName) : frameName_(std::move(frameName))
{
    useSheet(layer.sheet());
}

double TileSprite::width() const
{
    // abs keeps the size positive when mirrored: a 32-wide frame at scaleX -2 gives 64.
    return frameWidth_ * std::abs(scaleX_);
}

double TileSprite::height() const
{
    return frameHeight_ * std::abs(scaleY_);
}

void TileSprite::checkFrames(const SparrowTilesheet& sheet) const
{
    // The lookup result is unused; only the failure for a missing frame matters here.
    sheet.frame(frameName_);
}

void TileSprite::useSheet(const std::shared_ptr<const SparrowTilesheet>& sheet)
{
    // The frame is looked up first, so a failed lookup leaves the old binding in place.
    const SparrowTilesheet::Frame& frame = sheet->frame(frameName_);
    sheet_ = sheet;
    tile_ = frame.index;
    frameWidth_ = frame.width;
    frameHeight_ = frame.height;
}

void TileSprite::addTo(TileDrawing& drawing, double originX, double originY) const
{
    // A tile not yet bound, or bound to a sheet other than the layer's, draws nothing.
    if (!visible() || sheet_.get() != drawing.sheet())
        return;
    drawing.add(tile_, originX + x(), originY + y(), scaleX_, scaleY_, rotation_, mirror_, color_, alpha_);
}

}  // namespace pf::tiles
