#include "platform/display/Matrix.h"

#include <cmath>
#include <numbers>

namespace pf::display {

namespace {

// Exact values for the quarter turns, so that an upright picture keeps whole-pixel edges.
void sinCos(double degrees, double& s, double& c)
{
    // Most angles are no quarter turn: no fraction of a degree is, nor a whole degree but a
    // multiple of 90. Told without fmod, a library call, or a division, for every tile drawn.
    if (std::fabs(degrees) < 1.0e15) {
        const auto whole = static_cast<long long>(degrees);
        if (static_cast<double>(whole) != degrees || whole % 90 != 0) {
            const double r = degrees * std::numbers::pi / 180.0;
            s = std::sin(r);
            c = std::cos(r);
            return;
        }
    }
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0.0)
        turn += 360.0;
    if (turn == 0.0) {
        s = 0.0;
        c = 1.0;
    } else if (turn == 90.0) {
        s = 1.0;
        c = 0.0;
    } else if (turn == 180.0) {
        s = 0.0;
        c = -1.0;
    } else if (turn == 270.0) {
        s = -1.0;
        c = 0.0;
    } else {
        const double r = degrees * std::numbers::pi / 180.0;
        s = std::sin(r);
        c = std::cos(r);
    }
}

}  // namespace

Matrix Matrix::of(double x, double y, double scaleX, double scaleY, double rotationDegrees)
{
    double s = 0.0;
    double co = 1.0;
    if (rotationDegrees != 0.0)
        sinCos(rotationDegrees, s, co);
    return Matrix{co * scaleX, s * scaleX, -s * scaleY, co * scaleY, x, y};
}

}  // namespace pf::display
