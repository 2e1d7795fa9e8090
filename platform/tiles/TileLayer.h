#pragma once

#include "platform/tiles/TileDrawing.h"
#include "platform/tiles/TileGroup.h"

#include <memory>
#include <vector>

namespace pf::display {
class Sprite;
}

namespace pf::tiles {

class SparrowTilesheet;

// The root group of tiles on one sheet. render() draws them all into its view, in
// one drawTiles batch; the view is a sprite to put on the display list. Tiles and
// groups added to the layer take its sheet.
class TileLayer : public TileGroup
{
public:
    // pf::Failure for a null sheet.
    explicit TileLayer(std::shared_ptr<const SparrowTilesheet> sheet, bool smooth = true, bool additive = false);
    ~TileLayer() override;

    const std::shared_ptr<display::Sprite>& view() const { return view_; }
    const std::shared_ptr<const SparrowTilesheet>& sheet() const { return sheet_; }
    bool smooth() const { return smooth_; }
    bool additive() const { return additive_; }

    // Redraws the view from the tiles as they are now.
    void render();

private:
    bool isLayer() const override { return true; }
    void showPieces(std::size_t used);

    std::shared_ptr<display::Sprite> view_;
    bool smooth_;
    bool additive_;
    TileDrawing drawing_;
    // Views of the tiles drawTiles cannot place by itself, kept for the next render.
    std::vector<std::shared_ptr<display::Sprite>> pieces_;
};

}  // namespace pf::tiles
