#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>
#include <vector>

namespace pf::display {

// A display object with an ordered child list; later children are drawn on top.
// Asking about or removing an object that is not a child does nothing and answers
// -1 or null, so a second removal is harmless.
class DisplayObjectContainer : public DisplayObject
{
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    // Adds on top, taking the child from its old parent first. A null child or one
    // that would contain its new parent throws pf::Failure.
    template <class T> std::shared_ptr<T> addChild(std::shared_ptr<T> child)
    {
        attach(child);
        return child;
    }

    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    template <class T> std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<T>& child)
    {
        return removeChild(static_cast<const DisplayObject*>(child.get()));
    }

    // Null when the index is outside the child list.
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    std::shared_ptr<DisplayObject> getChildAt(int index) const;

    // -1 when `child` is not a child.
    int getChildIndex(const DisplayObject* child) const;
    template <class T> int getChildIndex(const std::shared_ptr<T>& child) const
    {
        return getChildIndex(static_cast<const DisplayObject*>(child.get()));
    }

    // Exchanges the places of two children; nothing when either is not a child.
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    template <class A, class B> void swapChildren(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b)
    {
        swapChildren(static_cast<const DisplayObject*>(a.get()), static_cast<const DisplayObject*>(b.get()));
    }

    int numChildren() const { return static_cast<int>(children_.size()); }

    // True for this object itself and for every descendant.
    bool contains(const DisplayObject* object) const;

protected:
    std::span<const std::shared_ptr<DisplayObject>> childList() const override { return children_; }

private:
    void attach(std::shared_ptr<DisplayObject> child);

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace pf::display
