/*
 * Keeps a group's ordered children and their parent links consistent. attach runs every check
 * before touching any state, then unlinks the child from its old group and binds it to this
 * group's sheet. Removal clears the child's parent link. Frame checks, sheet binding and drawing
 * recurse through the children, and each group adds its own offset on the way down.
 */
#include "platform/tiles/TileGroup.h"

#include "platform/sys/Failure.h"
#include "platform/tiles/TileLayer.h"

#include <algorithm>

namespace pf::tiles {

TileGroup::~TileGroup()
{
    // Children are shared and may outlive this group, so their parent links are cleared here.
    for (const auto& child : children_)
        child->parent_ = nullptr;
}

void TileGroup::attach(std::shared_ptr<TileBase> child)
{
    if (!child)
        throw pf::Failure("TileGroup: null tile");
    // Every check comes before any change, so a throw leaves both the old and the new group as
    // they were.
    const auto* group = dynamic_cast<const TileGroup*>(child.get());
    if (group != nullptr && group->isLayer())
        throw pf::Failure("TileGroup: a tile layer cannot go into a group");
    // contains walks up from this group, so it catches a child that is this group or any group
    // above it.
    if (group != nullptr && group->contains(this))
        throw pf::Failure("TileGroup: a group cannot go into itself");
    if (sheet_)
        child->checkFrames(*sheet_);

    // A child that is already here is removed and pushed again, which moves it to the top.
    if (child->parent_ != nullptr)
        child->parent_->removeChild(child.get());
    child->parent_ = this;
    if (sheet_)
        child->useSheet(sheet_);
    children_.push_back(std::move(child));
}

std::shared_ptr<TileBase> TileGroup::removeChild(const TileBase* child)
{
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [child](const std::shared_ptr<TileBase>& c) { return c.get() == child; });
    if (found == children_.end())
        return nullptr;
    return removeChildAt(static_cast<int>(found - children_.begin()));
}

std::shared_ptr<TileBase> TileGroup::removeChildAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    std::shared_ptr<TileBase> removed = std::move(children_[static_cast<std::size_t>(index)]);
    children_.erase(children_.begin() + index);
    // The returned tile may be kept and attached elsewhere, so it must not still point at this
    // group.
    removed->parent_ = nullptr;
    return removed;
}

std::shared_ptr<TileBase> TileGroup::getChildAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

bool TileGroup::contains(const TileBase* tile) const
{
    // Follows the tile's parent chain up to the root.
    for (const TileBase* at = tile; at != nullptr; at = at->parent())
        if (at == this)
            return true;
    return false;
}

void TileGroup::init(const TileLayer& layer)
{
    // Every frame is checked before useSheet rebinds anything, so a missing frame leaves the whole
    // tree unchanged.
    checkFrames(*layer.sheet());
    useSheet(layer.sheet());
}

void TileGroup::checkFrames(const SparrowTilesheet& sheet) const
{
    for (const auto& child : children_)
        child->checkFrames(sheet);
}

void TileGroup::useSheet(const std::shared_ptr<const SparrowTilesheet>& sheet)
{
    sheet_ = sheet;
    for (const auto& child : children_)
        child->useSheet(sheet);
}

void TileGroup::addTo(TileDrawing& drawing, double originX, double originY) const
{
    // A hidden group hides its whole subtree.
    if (!visible())
        return;
    // Offsets add up: a group at (10, 5) under origin (100, 0) gives its children origin (110, 5).
    for (const auto& child : children_)
        child->addTo(drawing, originX + x(), originY + y());
}

}  // namespace pf::tiles
