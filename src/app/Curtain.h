#pragma once

#include <memory>

#include "platform/tween/Actuate.h"

namespace pf::display {
class Bitmap;
}

// The black curtain of a screen: an opaque picture of the stage's size that hides the
// screen at alpha 1 and shows it at alpha 0. Screens open by fading it out and close by
// fading it in before they hand over.
class Curtain
{
public:
    Curtain() = delete;

    // A black, opaque picture of the stage's size (truncated to whole pixels) at (0, 0),
    // alpha 1, not yet on any screen.
    static std::shared_ptr<pf::display::Bitmap> make(double stageWidth, double stageHeight);

    // Tweens the curtain's alpha to `alpha` over `seconds`; ease, delay and completion
    // chain on the result. It replaces a fade of the same curtain still under way.
    static pf::tween::Actuator fade(const std::shared_ptr<pf::display::Bitmap>& hide, double alpha, double seconds,
                                    pf::tween::Ease ease);
};
