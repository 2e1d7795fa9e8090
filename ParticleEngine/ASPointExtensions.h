#pragma once

#include "platform/display/Point.h"

#include <functional>
#include <optional>
#include <string>

class ASSize;
class CGAffineTransform;

// Vector arithmetic on points. Every operation leaves its arguments alone and answers a new
// point, except applyAffineTransform. Angles are in radians.
class ASPointExtensions
{
public:
    using Point = pf::display::Point;

    ASPointExtensions() = delete;

    static inline double kPointEpsilon = 0.0;

    static Point neg(const Point& v) { return Point(-v.x, -v.y); }
    static Point add(const Point& p, const Point& q) { return Point(p.x + q.x, p.y + q.y); }
    static Point sub(const Point& p, const Point& q) { return Point(p.x - q.x, p.y - q.y); }
    static Point mult(const Point& v, double s) { return Point(v.x * s, v.y * s); }
    static Point compMult(const Point& p, const Point& q) { return Point(p.x * q.x, p.y * q.y); }
    static Point midpoint(const Point& p, const Point& q) { return mult(add(p, q), 0.5); }
    static double dot(const Point& p, const Point& q) { return p.x * q.x + p.y * q.y; }
    static double cross(const Point& p, const Point& q) { return p.x * q.y - p.y * q.x; }
    static Point perp(const Point& v) { return Point(-v.y, v.x); }
    static Point rperp(const Point& v) { return Point(v.y, -v.x); }
    static Point project(const Point& p, const Point& q);
    static Point rotate(const Point& p, const Point& q);
    static Point unrotate(const Point& p, const Point& q);
    static double lengthSQ(const Point& v) { return v.x * v.x + v.y * v.y; }
    static double length(const Point& v);
    static double distance(const Point& p, const Point& q) { return length(sub(p, q)); }
    // The zero vector gives (NaN, NaN).
    static Point normalize(const Point& v);
    static Point forAngle(double angle);
    static double toAngle(const Point& v);
    static Point lerp(const Point& a, const Point& b, double alpha);

    // min when value < min, else value when value < max, else max: NaN gives max.
    static double clampf(double value, double min, double max)
    {
        if (value < min)
            return min;
        if (value < max)
            return value;
        return max;
    }
    static Point clamp(const Point& p, const Point& min, const Point& max);
    static Point fromSize(const ASSize& size);
    // f must be given (pf::Failure otherwise); an empty answer of f counts as 0.
    static Point compOp(const Point& p, const std::function<std::optional<double>(double)>& f);
    static bool fuzzyEqual(const Point& a, const Point& b, double variance);
    static double angleSigned(const Point& a, const Point& b);
    static double angle(const Point& a, const Point& b);
    static Point rotateByAngle(const Point& v, const Point& pivot, double angle);

    // Where the line through A and B meets the line through C and D: the parameters S along
    // AB and T along CD, and whether they meet (`meets`, the record's "bool" field).
    struct Intersection
    {
        double S;
        double T;
        bool meets;
    };
    static Intersection lineIntersect(const Point& A, const Point& B, const Point& C, const Point& D, double S,
                                      double T);
    static bool segmentIntersect(const Point& A, const Point& B, const Point& C, const Point& D);
    static Point intersectPoint(const Point& A, const Point& B, const Point& C, const Point& D);
    static bool equalToPoint(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    // The point itself: the transform is not applied.
    static Point& applyAffineTransform(Point& p, const CGAffineTransform& t);
    // "{x,y}": braces dropped, each piece read as a whole number; a missing or unreadable
    // piece gives 0.
    static Point pointFromString(const std::string& text);
};
