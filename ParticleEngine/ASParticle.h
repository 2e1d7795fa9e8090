#pragma once

#include "ParticleEngine/CCTypes.h"
#include "platform/display/Point.h"

// One particle: its state and its changes per second. A plain record, kept by value in the
// emitter's pool so that births and deaths allocate nothing.
struct ASParticle
{
    // Gravity mode: velocity in pixels per second and the accelerations along and across
    // the line from the emitter's origin, in pixels per second squared.
    struct ModeA
    {
        pf::display::Point dir;
        double tangentialAccel = 0;
        double radialAccel = 0;
    };
    // Radius mode: the particle circles the origin. Angles in radians, despite the name
    // of `degreesPerSecond`.
    struct ModeB
    {
        double deltaRadius = 0;
        double angle = 0;
        double degreesPerSecond = 0;
        double radius = 0;
    };
    struct Mode
    {
        ModeA A;
        ModeB B;
    };

    // The fields a step reads come first, so that a particle spans few cache lines.
    pf::display::Point pos;  // in the emitter's local coordinates
    ccColor4F color;
    ccColor4F deltaColor;
    double size = 0;  // pixels: the width the texture is drawn at
    double deltaSize = 0;
    double rotation = 0;  // in the property list's unit, handed on unchanged
    double deltaRotation = 0;
    double timeToLive = 0;  // seconds
    Mode mode;
    pf::display::Point startPos;  // the origin at birth; nothing reads it
};
