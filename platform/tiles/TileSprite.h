#pragma once

#include "platform/tiles/TileBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pf::tiles {

class TileLayer;

// One frame of the sheet, placed by its frame's centre. Its frame is looked up once
// it is in a group of a layer (or at once when made for a layer); a change shows at
// the layer's next render().
class TileSprite : public TileBase
{
public:
    explicit TileSprite(std::string frameName);
    // pf::Failure naming the frame when the layer's sheet lacks it.
    TileSprite(const TileLayer& layer, std::string frameName);

    const std::string& frameName() const { return frameName_; }

    double alpha() const { return alpha_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }   // degrees, clockwise
    std::uint32_t color() const { return color_; }  // 0xRRGGBB multiplied into the picture
    bool mirror() const { return mirror_; }         // flipped left to right
    void setAlpha(double value) { alpha_ = value; }
    void setScaleX(double value) { scaleX_ = value; }
    void setScaleY(double value) { scaleY_ = value; }
    void setRotation(double degrees) { rotation_ = degrees; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFFu; }
    void setMirror(bool value) { mirror_ = value; }

    // The frame's size times the scale; 0 until the frame is looked up.
    double width() const;
    double height() const;

protected:
    void checkFrames(const SparrowTilesheet& sheet) const override;
    void useSheet(const std::shared_ptr<const SparrowTilesheet>& sheet) override;
    void addTo(TileDrawing& drawing, double originX, double originY) const override;

private:
    std::string frameName_;
    std::shared_ptr<const SparrowTilesheet> sheet_;
    int tile_ = -1;
    double frameWidth_ = 0.0;
    double frameHeight_ = 0.0;
    double alpha_ = 1.0;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    double rotation_ = 0.0;
    std::uint32_t color_ = 0xFFFFFF;
    bool mirror_ = false;
};

}  // namespace pf::tiles
