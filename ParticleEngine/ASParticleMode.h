#pragma once

#include "platform/display/Point.h"

// An emitter's settings of the two modes; only the sub-record of its own mode is filled.
struct ASParticleMode
{
    // Gravity mode.
    struct Gravity
    {
        pf::display::Point gravity;  // constant, pixels per second squared
        pf::display::Point dir;
        double speed = 0;
        double speedVar = 0;
        double tangentialAccel = 0;
        double tangentialAccelVar = 0;
        double radialAccel = 0;
        double radialAccelVar = 0;
    };
    // Radius mode; rotations in degrees per second.
    struct Radius
    {
        double startRadius = 0;
        double startRadiusVar = 0;
        double endRadius = 0;
        double endRadiusVar = 0;
        double rotatePerSecond = 0;
        double rotatePerSecondVar = 0;
        double deltaRadius = 0;
        double angle = 0;
        double degreesPerSecond = 0;
        double radius = 0;
    };

    Gravity A;
    Radius B;
};
