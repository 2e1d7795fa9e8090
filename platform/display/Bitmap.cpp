/*
 * Measures and draws its BitmapData from the object's origin, and adds nothing while no picture is
 * set.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Renderer.h"

namespace pf::display {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smooth) : bitmapData_(std::move(data)), smoothing_(smooth) {}

void Bitmap::addContentBounds(Bounds& bounds, const Matrix& toSpace) const
{
    // A 20 × 10 picture under a matrix that scales by 2 adds a 40 × 20 box.
    if (bitmapData_)
        bounds.addRect(toSpace, 0.0, 0.0, bitmapData_->width(), bitmapData_->height());
}

void Bitmap::drawContent(Renderer& renderer, const Matrix& world, double worldAlpha) const
{
    if (bitmapData_)
        renderer.drawBitmap(*bitmapData_, world, worldAlpha, smoothing_);
}

}  // namespace pf::display
