/*
 * Implements the breathing for both mask kinds through one template, so display objects and tile
 * sprites share the same gate, phase step and pose.
 */
#include "screens/BreathingMask.h"

#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/tiles/TileSprite.h"

namespace {

// The phase advances before the pose is taken, so the first passing frame already shows phase
// STEP, not 0.
template <class Mask> bool breatheInto(double& sinidx, double masky, std::int32_t fps, std::int32_t minFps, Mask& mask)
{
    if (!BreathingMask::passes(fps, minFps))
        return false;
    sinidx += BreathingMask::STEP;
    const BreathingMask::Pose pose = BreathingMask::poseAt(masky, sinidx);
    mask.setY(pose.y);
    mask.setScaleY(pose.scaleY);
    mask.setScaleX(pose.scaleX);
    return true;
}

}  // namespace

BreathingMask::Pose BreathingMask::poseAt(double masky, double sinidx)
{
    // At phase 0 the mask rests at masky with scaleX 1.009 and scaleY 1; at π/2 its y is masky +
    // 0.2, scaleX 1 and scaleY 1.02.
    return Pose{masky + SWING_Y * std::sin(sinidx), 1.0 + SWING_SCALE_X * std::cos(sinidx),
                1.0 + SWING_SCALE_Y * std::sin(sinidx)};
}

bool BreathingMask::passes(std::int32_t fps, std::int32_t minFps)
{
    // Equal rates pass: 50 fps with a gate of 50 breathes, and NO_GATE lets any non-negative rate
    // through.
    return fps >= minFps;
}

bool BreathingMask::breathe(double& sinidx, double masky, std::int32_t fps, std::int32_t minFps,
                            pf::display::DisplayObject& mask)
{
    return breatheInto(sinidx, masky, fps, minFps, mask);
}

bool BreathingMask::breathe(double& sinidx, double masky, std::int32_t fps, std::int32_t minFps,
                            pf::tiles::TileSprite& mask)
{
    return breatheInto(sinidx, masky, fps, minFps, mask);
}
