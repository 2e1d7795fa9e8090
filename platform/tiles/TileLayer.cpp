/*
 * Turns the layer's tile tree into display-list drawing. render collects every child into a
 * TileDrawing. With at most one plain piece it draws all records straight into the view's graphics
 * in one drawTiles call. Otherwise it draws each piece into a reused child sprite that carries the
 * piece's transform. showPieces then makes exactly the sprites used this time the view's children,
 * in piece order.
 */
#include "platform/tiles/TileLayer.h"

#include "platform/display/Sprite.h"
#include "platform/sys/Failure.h"
#include "platform/tiles/SparrowTilesheet.h"

#include <span>

namespace pf::tiles {

namespace {

std::shared_ptr<const SparrowTilesheet> checked(std::shared_ptr<const SparrowTilesheet> sheet)
{
    if (!sheet)
        throw pf::Failure("TileLayer: no tile sheet");
    return sheet;
}

}  // namespace

TileLayer::TileLayer(std::shared_ptr<const SparrowTilesheet> sheet, bool smooth, bool additive)
    : view_(std::make_shared<display::Sprite>()), smooth_(smooth), additive_(additive)
{
    // sheet_ is a TileGroup member, so it is set in the body, not in the initialiser list.
    sheet_ = checked(std::move(sheet));
}

TileLayer::~TileLayer() = default;

void TileLayer::render()
{
    // Binding the drawing to this sheet makes tiles bound to any other sheet skip themselves.
    drawing_.clear(sheet_.get());
    for (const auto& child : children())
        child->addTo(drawing_, 0.0, 0.0);

    const int flags = TileDrawing::FLAGS | (additive_ ? display::Tilesheet::TILE_BLEND_ADD : 0);
    const std::span<const double> records(drawing_.records());
    const auto& pieces = drawing_.pieces();
    view_->graphics().clear();
    // One plain piece or none needs no child sprites, so sprites left from an earlier render are
    // detached.
    if (pieces.size() <= 1 && (pieces.empty() || !pieces.front().transformed)) {
        sheet_->tilesheet().drawTiles(view_->graphics(), records, smooth_, flags);
        showPieces(0);
        return;
    }
    // Drawn in order as children of the view; the renderer still batches them.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Sprites persist across renders; a new one is made only when this render has more pieces
        // than any render before it.
        if (i == pieces_.size())
            pieces_.push_back(std::make_shared<display::Sprite>());
        display::Sprite& view = *pieces_[i];
        const TileDrawing::Piece& piece = pieces[i];
        // Plain pieces keep the default identity transform, since their records already hold the
        // positions.
        view.setX(piece.x);
        view.setY(piece.y);
        view.setScaleX(piece.scaleX);
        view.setScaleY(piece.scaleY);
        view.setRotation(piece.rotation);
        view.graphics().clear();
        sheet_->tilesheet().drawTiles(view.graphics(), records.subspan(piece.first, piece.count), smooth_, flags);
    }
    showPieces(pieces.size());
}

void TileLayer::showPieces(std::size_t used)
{
    // All children are taken off before the used ones go back in piece order, so stacking matches
    // drawing order.
    while (view_->numChildren() > 0)
        view_->removeChildAt(view_->numChildren() - 1);
    for (std::size_t i = 0; i < used; ++i)
        view_->addChild(pieces_[i]);
}

}  // namespace pf::tiles
