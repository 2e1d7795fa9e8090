/*
 * Implements the longer point operations: projection, rotation by a vector or an angle, lengths,
 * angles, interpolation, clamping, mapping a function over both coordinates, line and segment
 * intersection, and reading "{x,y}" text. Most of them reuse the header's inline add, mult, sub,
 * clampf and normalize. segmentIntersect and intersectPoint both call lineIntersect with starting
 * parameters 0 and read its S and meets results.
 */
#include "ParticleEngine/ASPointExtensions.h"

#include "ParticleEngine/ASSize.h"
#include "ParticleEngine/CGAffineTransform.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Numbers.h"
#include "platform/sys/Text.h"

#include <cmath>
#include <string>

using Point = pf::display::Point;

Point ASPointExtensions::project(const Point& p, const Point& q)
{
    // The scale is dot(p, q) / lengthSQ(q): p = (2, 3) onto q = (4, 0) gives 8 / 16 = 0.5, so (2,
    // 0); a zero q gives NaN.
    const double d = (p.x * q.x + p.y * q.y) / (q.x * q.x + q.y * q.y);
    return Point(q.x * d, q.y * d);
}

Point ASPointExtensions::rotate(const Point& p, const Point& q)
{
    // Complex multiplication: q = (0, 1) turns (1, 0) into (0, 1), and a longer q also stretches
    // p.
    return Point(p.x * q.x - p.y * q.y, p.x * q.y + p.y * q.x);
}

Point ASPointExtensions::unrotate(const Point& p, const Point& q)
{
    // Multiplies by q with its y negated, which undoes rotate for a unit q: (0, 1) by (0, 1) gives
    // back (1, 0).
    return Point(p.x * q.x + p.y * q.y, p.y * q.x - p.x * q.y);
}

double ASPointExtensions::length(const Point& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Point ASPointExtensions::normalize(const Point& v)
{
    const double k = 1.0 / length(v);
    return Point(v.x * k, v.y * k);
}

Point ASPointExtensions::forAngle(double angle)
{
    return Point(std::cos(angle), std::sin(angle));
}

double ASPointExtensions::toAngle(const Point& v)
{
    return std::atan2(v.y, v.x);
}

Point ASPointExtensions::lerp(const Point& a, const Point& b, double alpha)
{
    return add(mult(a, 1 - alpha), mult(b, alpha));
}

Point ASPointExtensions::clamp(const Point& p, const Point& min, const Point& max)
{
    return Point(clampf(p.x, min.x, max.x), clampf(p.y, min.y, max.y));
}

Point ASPointExtensions::fromSize(const ASSize& size)
{
    return Point(size.width, size.height);
}

Point ASPointExtensions::compOp(const Point& p, const std::function<std::optional<double>(double)>& f)
{
    if (!f)
        throw pf::Failure("ASPointExtensions.compOp: no function");
    return Point(f(p.x).value_or(0.0), f(p.y).value_or(0.0));
}

bool ASPointExtensions::fuzzyEqual(const Point& a, const Point& b, double variance)
{
    return a.x - variance <= b.x && b.x <= a.x + variance && a.y - variance <= b.y && b.y <= a.y + variance;
}

double ASPointExtensions::angleSigned(const Point& a, const Point& b)
{
    const Point na = normalize(a);
    const Point nb = normalize(b);
    // atan2(cross, dot) of the unit vectors gives the turn from a to b in -π..π: (1, 0) to (0, 1)
    // is π/2.
    return std::atan2(na.x * nb.y - na.y * nb.x, na.x * nb.x + na.y * nb.y);
}

double ASPointExtensions::angle(const Point& a, const Point& b)
{
    const Point na = normalize(a);
    const Point nb = normalize(b);
    return std::acos(na.x * nb.x + na.y * nb.y);
}

Point ASPointExtensions::rotateByAngle(const Point& v, const Point& pivot, double angle)
{
    // v = (2, 0) about pivot (1, 0) by π/2: the offset (1, 0) turns to (0, 1), and adding the
    // pivot back gives (1, 1).
    const Point r = sub(v, pivot);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Point(r.x * c - r.y * s + pivot.x, r.x * s + r.y * c + pivot.y);
}

ASPointExtensions::Intersection ASPointExtensions::lineIntersect(const Point& A, const Point& B, const Point& C,
                                                                 const Point& D, double S, double T)
{
    // A zero-length segment returns the caller's S and T unchanged, with meets false.
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y))
        return Intersection{S, T, false};
    const double BAx = B.x - A.x;
    const double BAy = B.y - A.y;
    const double DCx = D.x - C.x;
    const double DCy = D.y - C.y;
    const double ACx = A.x - C.x;
    const double ACy = A.y - C.y;
    // Cramer's rule for A + S(B − A) = C + T(D − C): A (0, 0), B (2, 0), C (1, −1), D (1, 1) give
    // denominator 4 and s = t = 2, so S = T = 0.5.
    const double denominator = DCy * BAx - DCx * BAy;
    const double s = DCx * ACy - DCy * ACx;
    const double t = BAx * ACy - BAy * ACx;
    if (denominator == 0)
        return Intersection{s, t, s == 0 || t == 0};  // parallel: they meet only when they coincide
    return Intersection{s / denominator, t / denominator, true};
}

bool ASPointExtensions::segmentIntersect(const Point& A, const Point& B, const Point& C, const Point& D)
{
    const Intersection r = lineIntersect(A, B, C, D, 0, 0);
    return r.meets && r.S >= 0 && r.S <= 1 && r.T >= 0 && r.T <= 1;
}

Point ASPointExtensions::intersectPoint(const Point& A, const Point& B, const Point& C, const Point& D)
{
    const Intersection r = lineIntersect(A, B, C, D, 0, 0);
    // Lines that never meet also give the origin.
    if (!r.meets)
        return Point(0, 0);
    return Point(A.x + r.S * (B.x - A.x), A.y + r.S * (B.y - A.y));
}

Point& ASPointExtensions::applyAffineTransform(Point& p, const CGAffineTransform&)
{
    return p;
}

Point ASPointExtensions::pointFromString(const std::string& text)
{
    const std::string bare = pf::sys::replace(pf::sys::replace(text, "{", ""), "}", "");
    const std::vector<std::string> pieces = pf::sys::split(bare, ",");
    auto piece = [&pieces](std::size_t i) { return i < pieces.size() ? pf::sys::parseInt(pieces[i]).value_or(0) : 0; };
    return Point(piece(0), piece(1));
}
