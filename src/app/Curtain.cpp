/*
 * Paints a stage-sized black rectangle on a throw-away sprite, copies it into a picture of whole
 * pixels and wraps that picture for display; fades are alpha tweens on the returned curtain.
 */
#include "app/Curtain.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/sys/Failure.h"

namespace {

// Whole pixels of a picture side, checked before the conversion.
int wholePixels(double size)
{
    constexpr double LARGEST = 16384.0;
    // The negated test also rejects NaN, and out-of-range sizes throw before the cast, which would
    // otherwise be undefined.
    if (!(size >= 1.0 && size < LARGEST + 1.0))
        throw pf::Failure("Curtain: no picture of that stage size");
    return static_cast<int>(size);
}

}  // namespace

std::shared_ptr<pf::display::Bitmap> Curtain::make(double stageWidth, double stageHeight)
{
    pf::display::Sprite painter;
    painter.graphics().beginFill(0x000000, 1.0);
    painter.graphics().drawRect(0.0, 0.0, stageWidth, stageHeight);
    painter.graphics().endFill();
    // The size comes from the painter's measured bounds, truncated: a 1023.9-wide stage gives 1023
    // pixels.
    auto picture =
        std::make_shared<pf::display::BitmapData>(wholePixels(painter.width()), wholePixels(painter.height()), false);
    picture->draw(painter);
    auto hide = std::make_shared<pf::display::Bitmap>(picture);
    hide->setX(0.0);
    hide->setY(0.0);
    hide->setAlpha(1.0);
    return hide;
}

pf::tween::Actuator Curtain::fade(const std::shared_ptr<pf::display::Bitmap>& hide, double alpha, double seconds,
                                  pf::tween::Ease ease)
{
    return pf::tween::Actuate::tween(hide, seconds, {{"alpha", alpha}}).ease(ease);
}
