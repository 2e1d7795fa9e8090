#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace pf::display {

// A container with a drawing of its own, drawn below its children.
class Sprite : public DisplayObjectContainer
{
public:
    Sprite() = default;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

protected:
    void addContentBounds(Bounds& bounds, const Matrix& toSpace) const override;
    void drawContent(Renderer& renderer, const Matrix& world, double worldAlpha) const override;

private:
    Graphics graphics_;
};

}  // namespace pf::display
