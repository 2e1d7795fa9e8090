/*
 * Holds children as owning pointers in list order and keeps each child's parent pointer equal to
 * the container whose list holds it. attach moves a child from its old parent, refusing null and
 * any container that holds this one, and removal clears the parent pointer.
 */
#include "platform/display/DisplayObjectContainer.h"

#include "platform/sys/Failure.h"

#include <algorithm>
#include <utility>

namespace pf::display {

DisplayObjectContainer::~DisplayObjectContainer()
{
    // Children held elsewhere outlive the container, so their parent pointers must not point at
    // it.
    for (auto& child : children_)
        child->parent_ = nullptr;
}

void DisplayObjectContainer::attach(std::shared_ptr<DisplayObject> child)
{
    if (!child)
        throw pf::Failure("addChild: null display object");
    const auto* asContainer = dynamic_cast<const DisplayObjectContainer*>(child.get());
    // Adding a container that holds this one, or this one itself, would make a loop; objects that
    // are not containers have no children, so they skip the check.
    if (asContainer != nullptr && asContainer->contains(this))
        throw pf::Failure("addChild: an object cannot be added to itself or to one of its children");
    // Adding a child that already belongs here moves it to the end of the list.
    if (child->parent_ != nullptr)
        child->parent_->removeChild(child.get());
    child->parent_ = this;
    children_.push_back(std::move(child));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child)
{
    const int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index)
{
    if (index < 0 || index >= numChildren())
        return nullptr;
    const auto at = children_.begin() + index;
    // Moved out before the erase, so the returned pointer keeps the child alive.
    std::shared_ptr<DisplayObject> child = std::move(*at);
    children_.erase(at);
    child->parent_ = nullptr;
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const
{
    if (index < 0 || index >= numChildren())
        return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const
{
    // A child of another container gives -1 without scanning the list.
    if (child == nullptr || child->parent_ != this)
        return -1;
    const auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b)
{
    const int ia = getChildIndex(a);
    const int ib = getChildIndex(b);
    // When either one is not a child here, nothing changes; the same object twice swaps with
    // itself.
    if (ia < 0 || ib < 0)
        return;
    std::swap(children_[static_cast<std::size_t>(ia)], children_[static_cast<std::size_t>(ib)]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const
{
    // The walk starts at object itself, so a container contains itself.
    for (const DisplayObject* p = object; p != nullptr; p = p->parent())
        if (p == this)
            return true;
    return false;
}

}  // namespace pf::display
