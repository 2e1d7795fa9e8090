#pragma once

#include "platform/tiles/TileBase.h"

#include <memory>
#include <vector>

namespace pf::tiles {

class TileLayer;

// An ordered list of tiles and groups, later ones drawn on top, moved together by
// its x and y and hidden together by its visibility. Once it belongs to a layer,
// each tile added is looked up in the layer's sheet.
// Removing a tile that is not a child does nothing and answers null.
class TileGroup : public TileBase
{
public:
    TileGroup() = default;
    ~TileGroup() override;

    // Adds on top, taking the tile from its old group first. pf::Failure for a null
    // tile, a layer, a group that holds this one, or a frame this group's sheet lacks
    // (then nothing changes).
    template <class T> std::shared_ptr<T> addChild(std::shared_ptr<T> child)
    {
        attach(child);
        return child;
    }

    std::shared_ptr<TileBase> removeChild(const TileBase* child);
    template <class T> std::shared_ptr<TileBase> removeChild(const std::shared_ptr<T>& child)
    {
        return removeChild(static_cast<const TileBase*>(child.get()));
    }
    // Null when the index is outside the list.
    std::shared_ptr<TileBase> removeChildAt(int index);
    std::shared_ptr<TileBase> getChildAt(int index) const;
    int count() const { return static_cast<int>(children_.size()); }

    // True for this group itself and for everything inside it.
    bool contains(const TileBase* tile) const;

    // Binds the group and everything in it to the layer's sheet; pf::Failure naming a
    // frame the sheet lacks (then nothing changes).
    void init(const TileLayer& layer);

protected:
    void checkFrames(const SparrowTilesheet& sheet) const override;
    void useSheet(const std::shared_ptr<const SparrowTilesheet>& sheet) override;
    void addTo(TileDrawing& drawing, double originX, double originY) const override;

    const std::vector<std::shared_ptr<TileBase>>& children() const { return children_; }

    std::shared_ptr<const SparrowTilesheet> sheet_;

private:
    void attach(std::shared_ptr<TileBase> child);
    virtual bool isLayer() const { return false; }

    std::vector<std::shared_ptr<TileBase>> children_;
};

}  // namespace pf::tiles
