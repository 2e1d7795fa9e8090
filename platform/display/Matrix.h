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

    // This transform applied after `inner`: (*this)(inner(p)). Here, not in the source: it
    // runs for every tile drawn.
    Matrix operator*(const Matrix& in) const
    {
        return Matrix{a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
                      b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
    }

    double mapX(double px, double py) const { return a * px + c * py + tx; }
    double mapY(double px, double py) const { return b * px + d * py + ty; }
};

}  // namespace pf::display
