#include "platform/media/SoundTransform.h"

#include <algorithm>
#include <cmath>

namespace pf::media {
namespace {

double clampedOrZero(double value, double low, double high)
{
    return std::isnan(value) ? 0.0 : std::clamp(value, low, high);
}

int toByte(double gain)
{
    return static_cast<int>(std::lround(gain * 255.0));
}

}  // namespace

StereoGains stereoGains(const SoundTransform& transform)
{
    const double volume = clampedOrZero(transform.volume, 0.0, 1.0);
    const double pan = clampedOrZero(transform.pan, -1.0, 1.0);
    // Panning only attenuates the far side, so the centre keeps full volume on both.
    const double left = pan > 0.0 ? 1.0 - pan : 1.0;
    const double right = pan < 0.0 ? 1.0 + pan : 1.0;
    return {toByte(volume * left), toByte(volume * right)};
}

}  // namespace pf::media
