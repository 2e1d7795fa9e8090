#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>

namespace pf::display {

class BitmapData;

// Shows a BitmapData with its top-left corner at the object's position. Smoothing
// filters the picture when it is scaled or rotated.
class Bitmap : public DisplayObject
{
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smooth = false);

    const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
    void setBitmapData(std::shared_ptr<BitmapData> data) { bitmapData_ = std::move(data); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smooth) { smoothing_ = smooth; }

protected:
    void addContentBounds(Bounds& bounds, const Matrix& toSpace) const override;
    void drawContent(Renderer& renderer, const Matrix& world, double worldAlpha) const override;

private:
    std::shared_ptr<BitmapData> bitmapData_;
    bool smoothing_ = false;
};

}  // namespace pf::display
