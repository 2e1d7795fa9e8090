#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace pf::tween {

double Expo::easeOut(double k)
{
    // The curve only comes within 1/1024 of the end; the end itself is exact.
    return k >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * k);
}

double Quad::easeIn(double k)
{
    return k * k;
}

double Quad::easeOut(double k)
{
    return -k * (k - 2.0);
}

double Quad::easeInOut(double k)
{
    if (k < 0.5)
        return 2.0 * k * k;
    const double rest = k - 1.0;
    return 1.0 - 2.0 * rest * rest;
}

double Quart::easeIn(double k)
{
    return k * k * k * k;
}

double Sine::easeIn(double k)
{
    return 1.0 - std::cos(k * std::numbers::pi / 2.0);
}

}  // namespace pf::tween
