#pragma once

namespace pf::display {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty (y grows downwards).
struct Matrix
{
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    // Scale first, then rotate (degrees, clockwise on screen), then move to (x, y).
    static Matrix of(double x, double y, double scaleX, double scaleY, double rotationDegrees);

    // This transform applied after `inner`: (*this)(inner(p)).
    Matrix operator*(const Matrix& inner) const;

    double mapX(double px, double py) const { return a * px + c * py + tx; }
    double mapY(double px, double py) const { return b * px + d * py + ty; }
};

}  // namespace pf::display
