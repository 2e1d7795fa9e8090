#pragma once

#include "platform/display/Point.h"

// A 2-D affine transform record. Only the constructor writes it: the operations that would
// change it are kept as no-ops, since the engine never transforms its particles.
class CGAffineTransform
{
public:
    explicit CGAffineTransform(double a = 0, double b = 0, double c = 0, double d = 0, double tx = 0, double ty = 0);

    void translate(double, double) {}
    // The point itself, unchanged.
    pf::display::Point& transformPoint(pf::display::Point& point) const { return point; }
    void setTo(double, double, double, double, double, double) {}
    void scale(double, double) {}
    void rotate(double) {}
    void invert() {}
    CGAffineTransform& identity() { return *this; }
    void concat(const CGAffineTransform&) {}
    CGAffineTransform clone() const;

    double a() const { return a_; }
    double b() const { return b_; }
    double c() const { return c_; }
    double d() const { return d_; }
    double tx() const { return tx_; }
    double ty() const { return ty_; }

private:
    double a_;
    double b_;
    double c_;
    double d_;
    double tx_;
    double ty_;
};
