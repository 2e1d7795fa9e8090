#pragma once

namespace pf::media {

// Volume 0 (silent) to 1 (as recorded); pan -1 (left only) to 1 (right only), 0 the centre.
struct SoundTransform
{
    double volume = 1.0;
    double pan = 0.0;
};

// The mixer's left and right gains, 0 to 255, for a volume and a pan.
// Out-of-range values are clamped; a value that is not a number counts as 0.
struct StereoGains
{
    int left = 0;
    int right = 0;
};

StereoGains stereoGains(const SoundTransform& transform);

}  // namespace pf::media
