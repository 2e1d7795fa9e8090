/*
 * Gives a sprite its own Graphics drawing, which counts towards its bounds and is drawn through
 * the renderer before its children.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Renderer.h"

namespace pf::display {

void Sprite::addContentBounds(Bounds& bounds, const Matrix& toSpace) const
{
    graphics_.addBounds(bounds, toSpace);
}

void Sprite::drawContent(Renderer& renderer, const Matrix& world, double worldAlpha) const
{
    renderer.drawGraphics(graphics_, world, worldAlpha);
}

}  // namespace pf::display
