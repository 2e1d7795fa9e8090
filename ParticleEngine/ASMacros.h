#pragma once

#include "platform/display/Rectangle.h"

// Random numbers, angle conversion and pass-through helpers of the particle engine.
class ASMacros
{
public:
    ASMacros() = delete;

    // The two values exchanged: x holds the second, y the first.
    struct Swapped
    {
        double x;
        double y;
    };
    static Swapped ASSWAP(double a, double b);

    // One uniform draw r in [0, 1), answered as r + r - 1: -1 is possible, 1 is not.
    static double RANDOM_MINUS1_1();
    static double RANDOM_0_1();

    // Ten-digit factors on purpose: ASDEGREES_TO_RADIANS(180) is 3.1415926536.
    static constexpr double DEGREES_TO_RADIANS = 0.01745329252;
    static constexpr double RADIANS_TO_DEGREES = 57.29577951;
    static double ASDEGREES_TO_RADIANS(double degrees) { return degrees * DEGREES_TO_RADIANS; }
    static double ASRADIANS_TO_DEGREES(double radians) { return radians * RADIANS_TO_DEGREES; }

    // The rectangle itself: points and pixels are the same here.
    static pf::display::Rectangle& ASRectangle_PIXELS_TO_POINTS(pf::display::Rectangle& rect) { return rect; }
    static pf::display::Rectangle& ASRectangle_POINTS_TO_PIXELS(pf::display::Rectangle& rect) { return rect; }
};
