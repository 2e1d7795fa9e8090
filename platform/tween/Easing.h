#pragma once

namespace pf::tween {

// An easing curve: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
using Ease = double (*)(double);

struct Expo
{
    static double easeOut(double k);
};

struct Quad
{
    static double easeIn(double k);
    static double easeOut(double k);
    static double easeInOut(double k);
};

struct Quart
{
    static double easeIn(double k);
};

struct Sine
{
    static double easeIn(double k);
};

}  // namespace pf::tween
