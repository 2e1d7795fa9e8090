#pragma once

#include <cstdint>

namespace pf::display {
class DisplayObject;
}
namespace pf::tiles {
class TileSprite;
}

// The slow breathing of a large mask on the front-end screens. Each frame that passes the
// screen's frame-rate gate moves the phase `sinidx` on by STEP; the mask swings about its
// resting y and its scales follow the phase. Per frame, not per second, and a frame that
// fails the gate changes nothing (no catch-up). One breath is 2π / STEP frames.
class BreathingMask
{
public:
    static constexpr double STEP = 0.03;
    static constexpr double SWING_Y = 0.2;
    static constexpr double SWING_SCALE_Y = 0.02;
    static constexpr double SWING_SCALE_X = 0.009;
    // A gate that every frame passes.
    static constexpr std::int32_t NO_GATE = 0;

    struct Pose
    {
        double y;
        double scaleX;
        double scaleY;
    };

    BreathingMask() = delete;

    // The mask's pose at phase `sinidx` about the resting y `masky`.
    static Pose poseAt(double masky, double sinidx);
    // Whether a measured frame rate of `fps` lets the mask breathe on a screen that needs
    // at least `minFps` frames a second.
    static bool passes(std::int32_t fps, std::int32_t minFps);

    // One frame of breathing: when `fps` passes the gate, `sinidx` moves on and the mask
    // takes its pose. Answers whether the mask moved (a tile's layer then needs a render).
    static bool breathe(double& sinidx, double masky, std::int32_t fps, std::int32_t minFps,
                        pf::display::DisplayObject& mask);
    static bool breathe(double& sinidx, double masky, std::int32_t fps, std::int32_t minFps,
                        pf::tiles::TileSprite& mask);
};
