#pragma once

#include "platform/display/Bounds.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/sys/LiveCount.h"

#include <cstdint>
#include <memory>
#include <span>

namespace pf::display {

class DisplayObjectContainer;
class Renderer;
class Stage;

// Something on the display list. Display objects live in std::shared_ptr: a parent
// owns its children, a child knows its parent without owning it.
//
// Bounds rule: an object's `width` and `height` are those of the smallest upright
// box, in its parent's coordinates, around its own drawing (bitmap, filled
// rectangles, tiles) and that of all its descendants, hidden ones and transparent
// ones included, each under its own position, scale and rotation. The object's own
// scale and rotation count; its position does not. Nothing drawn gives 0 × 0.
class DisplayObject : public EventDispatcher
{
public:
    // Display objects alive in the program, to find leaks.
    static std::int64_t liveCount() { return sys::LiveCount<DisplayObject>::value(); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // degrees, clockwise
    double alpha() const { return alpha_; }        // multiplied down the tree
    bool visible() const { return visible_; }
    void setX(double value) { x_ = value; }
    void setY(double value) { y_ = value; }
    void setScaleX(double value) { scaleX_ = value; }
    void setScaleY(double value) { scaleY_ = value; }
    void setRotation(double degrees) { rotation_ = degrees; }
    void setAlpha(double value) { alpha_ = value; }
    void setVisible(bool value) { visible_ = value; }

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is attached to through its parents, or null.
    Stage* stage() const;

    double width() const;
    double height() const;
    // The box around the drawing of this object and its descendants, in its own coordinates.
    Bounds localBounds() const;

    // Position, scale and rotation as one transform into the parent's coordinates.
    Matrix localTransform() const { return Matrix::of(x_, y_, scaleX_, scaleY_, rotation_); }

protected:
    friend class Renderer;
    friend class DisplayObjectContainer;
    friend class Stage;

    virtual std::span<const std::shared_ptr<DisplayObject>> childList() const { return {}; }
    virtual Stage* asStage() { return nullptr; }
    // The object's own drawing, under `toSpace`.
    virtual void addContentBounds(Bounds& bounds, const Matrix& toSpace) const;
    virtual void drawContent(Renderer& renderer, const Matrix& world, double worldAlpha) const;

private:
    [[no_unique_address]] sys::LiveCount<DisplayObject> live_;

    void addTreeBounds(Bounds& bounds, const Matrix& toSpace) const;
    Bounds boundsInParentSpace() const;

    double x_ = 0.0;
    double y_ = 0.0;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    double rotation_ = 0.0;
    double alpha_ = 1.0;
    bool visible_ = true;
    DisplayObjectContainer* parent_ = nullptr;
};

}  // namespace pf::display
