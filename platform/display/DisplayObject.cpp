/*
 * Gives display objects their tree queries: the stage is found at the root of the parent chain,
 * and bounds come from walking the subtree, each object's drawing mapped into the space being
 * measured. The base object draws nothing and adds no bounds.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayObjectContainer.h"

namespace pf::display {

// A root that is not a Stage gives null.
Stage* DisplayObject::stage() const
{
    const DisplayObject* top = this;
    while (top->parent_ != nullptr)
        top = top->parent_;
    return const_cast<DisplayObject*>(top)->asStage();
}

double DisplayObject::width() const
{
    return boundsInParentSpace().width();
}

double DisplayObject::height() const
{
    return boundsInParentSpace().height();
}

Bounds DisplayObject::localBounds() const
{
    Bounds bounds;
    addTreeBounds(bounds, Matrix{});
    return bounds;
}

Bounds DisplayObject::boundsInParentSpace() const
{
    Bounds bounds;
    addTreeBounds(bounds, Matrix::of(0.0, 0.0, scaleX_, scaleY_, rotation_));
    return bounds;
}

void DisplayObject::addTreeBounds(Bounds& bounds, const Matrix& toSpace) const
{
    addContentBounds(bounds, toSpace);
    // The child's own transform is applied first and the transform into the measured space after
    // it.
    for (const auto& child : childList())
        child->addTreeBounds(bounds, toSpace * child->localTransform());
}

void DisplayObject::addContentBounds(Bounds&, const Matrix&) const {}

void DisplayObject::drawContent(Renderer&, const Matrix&, double) const {}

}  // namespace pf::display
