/*
 * Checks the small helpers the particle engine is built on: clamping, the random and angle macros,
 * point arithmetic and line intersection in ASPointExtensions, colour conversions in CCTypes, the
 * inert CGAffineTransform, ASSize printing and ASConfig constants. The tests do not depend on each
 * other, and the one that scripts the random generator restores it before it ends. Several
 * expectations pin down edge behaviour rather than textbook results: NaN from zero-length vectors,
 * a degree factor that is not exactly pi over 180, and transforms that return their argument
 * untouched.
 */
#include "ParticleEngine/ASConfig.h"
#include "ParticleEngine/ASMacros.h"
#include "ParticleEngine/ASPointExtensions.h"
#include "ParticleEngine/ASSize.h"
#include "ParticleEngine/CCTypes.h"
#include "ParticleEngine/CGAffineTransform.h"
#include "ParticleEngine/GL.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using P = pf::display::Point;
using X = ASPointExtensions;

namespace {
// Used to show that clampf returns max, not NaN, for a NaN value.
const double NaN = std::numeric_limits<double>::quiet_NaN();
}

struct ClampCase
{
    double value;
    double min;
    double max;
    double expected;
};

class Clampf : public ::testing::TestWithParam<ClampCase>
{};

// The cases fit a test against min first, after which any value not below max, NaN included,
// yields max. So with min 3 above max 1, a value of 2 gives 3 and a value of 5 gives 1.
TEST_P(Clampf, FollowsTheOrderOfItsTests)
{
    const ClampCase& c = GetParam();
    EXPECT_EQ(X::clampf(c.value, c.min, c.max), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Clampf,
                         ::testing::Values(ClampCase{0.5, 0, 1, 0.5}, ClampCase{-0.2, 0, 1, 0}, ClampCase{1.7, 0, 1, 1},
                                           ClampCase{1, 0, 1, 1}, ClampCase{NaN, 0, 1, 1}, ClampCase{5, 3, 1, 1},
                                           ClampCase{2, 3, 1, 3}));

TEST(ASMacros, RandomSpreadUsesOneDrawAndNeverReachesOne)
{
    // Each spread uses one draw, as 2u - 1: 0 gives -1 and 0.75 gives 0.5. RANDOM_0_1 returns the
    // next draw unchanged. restore puts the normal generator back for later tests.
    pf::sys::Random::script({}, {0.0, 0.75, 0.9999999999, 0.25});
    EXPECT_EQ(ASMacros::RANDOM_MINUS1_1(), -1.0);
    EXPECT_EQ(ASMacros::RANDOM_MINUS1_1(), 0.5);
    EXPECT_LT(ASMacros::RANDOM_MINUS1_1(), 1.0);
    EXPECT_EQ(ASMacros::RANDOM_0_1(), 0.25);
    pf::sys::Random::restore();
}

TEST(ASMacros, TenDigitAngleFactors)
{
    // The factor 0.01745329252 has ten digits, so 180 degrees comes out near pi but not equal to
    // M_PI.
    EXPECT_EQ(ASMacros::ASDEGREES_TO_RADIANS(180), 180 * 0.01745329252);
    EXPECT_NEAR(ASMacros::ASDEGREES_TO_RADIANS(180), 3.1415926536, 1e-12);
    EXPECT_NE(ASMacros::ASDEGREES_TO_RADIANS(180), M_PI);
    EXPECT_NEAR(ASMacros::ASDEGREES_TO_RADIANS(90), 1.5707963268, 1e-12);
    // The inverse conversion is also off by about 1e-8 degrees at pi.
    EXPECT_NEAR(ASMacros::ASRADIANS_TO_DEGREES(M_PI), 179.9999999903166, 1e-9);
    const auto swapped = ASMacros::ASSWAP(1, 2);
    EXPECT_EQ(swapped.x, 2);
    EXPECT_EQ(swapped.y, 1);
    pf::display::Rectangle rect(1, 2, 3, 4);
    // Both conversions return the same rectangle they were given.
    EXPECT_EQ(&ASMacros::ASRectangle_PIXELS_TO_POINTS(rect), &rect);
    EXPECT_EQ(&ASMacros::ASRectangle_POINTS_TO_PIXELS(rect), &rect);
}

TEST(ASPointExtensions, ArithmeticLeavesItsArgumentsAlone)
{
    const P p(1, 2);
    const P q(3, -4);
    const P sum = X::add(p, q);
    EXPECT_EQ(sum.x, 4);
    EXPECT_EQ(sum.y, -2);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(q.y, -4);
    EXPECT_TRUE(X::equalToPoint(X::sub(p, q), P(-2, 6)));
    EXPECT_TRUE(X::equalToPoint(X::mult(p, 3), P(3, 6)));
    EXPECT_TRUE(X::equalToPoint(X::neg(p), P(-1, -2)));
    EXPECT_TRUE(X::equalToPoint(X::compMult(p, q), P(3, -8)));
    EXPECT_TRUE(X::equalToPoint(X::midpoint(p, q), P(2, -1)));
    // dot = 1*3 + 2*(-4) = -5 and cross = 1*(-4) - 2*3 = -10.
    EXPECT_EQ(X::dot(p, q), -5);
    EXPECT_EQ(X::cross(p, q), -10);
    EXPECT_TRUE(X::equalToPoint(X::perp(p), P(-2, 1)));
    EXPECT_TRUE(X::equalToPoint(X::rperp(p), P(2, -1)));
    // rotate gives (1*3 - 2*(-4), 1*(-4) + 2*3) = (11, 2). unrotate gives (1*3 + 2*(-4), 2*3 -
    // 1*(-4)) = (-5, 10).
    EXPECT_TRUE(X::equalToPoint(X::rotate(p, q), P(11, 2)));
    EXPECT_TRUE(X::equalToPoint(X::unrotate(p, q), P(-5, 10)));
    EXPECT_EQ(X::lengthSQ(q), 25);
    EXPECT_EQ(X::length(q), 5);
    EXPECT_EQ(X::distance(P(0, 0), q), 5);
    EXPECT_TRUE(X::equalToPoint(X::project(P(2, 3), P(1, 0)), P(2, 0)));
    EXPECT_TRUE(X::equalToPoint(X::lerp(P(0, 0), P(10, 20), 0.25), P(2.5, 5)));
    EXPECT_TRUE(X::equalToPoint(X::clamp(P(-1, 9), P(0, 0), P(5, 5)), P(0, 5)));
    EXPECT_TRUE(X::equalToPoint(X::fromSize(ASSize(32, 16)), P(32, 16)));
}

TEST(ASPointExtensions, AnglesAndDegenerateInput)
{
    const P n = X::normalize(P(3, 4));
    EXPECT_DOUBLE_EQ(n.x, 0.6);
    EXPECT_DOUBLE_EQ(n.y, 0.8);
    // A zero-length vector yields NaN here instead of being caught.
    EXPECT_TRUE(std::isnan(X::normalize(P(0, 0)).x));
    EXPECT_TRUE(std::isnan(X::angle(P(0, 0), P(1, 0))));
    EXPECT_TRUE(std::isnan(X::project(P(1, 1), P(0, 0)).y));
    EXPECT_NEAR(X::toAngle(P(0, 1)), M_PI / 2, 1e-15);
    EXPECT_NEAR(X::forAngle(M_PI).x, -1, 1e-15);
    // The signed angle from +x to -y is -pi/2. The unsigned angle gives its size, pi/2.
    EXPECT_NEAR(X::angleSigned(P(1, 0), P(0, -1)), -M_PI / 2, 1e-15);
    EXPECT_NEAR(X::angle(P(1, 0), P(0, -1)), M_PI / 2, 1e-15);
    // Turning (2, 1) a quarter about the pivot (1, 1) gives (1, 2).
    const P turned = X::rotateByAngle(P(2, 1), P(1, 1), M_PI / 2);
    EXPECT_NEAR(turned.x, 1, 1e-15);
    EXPECT_NEAR(turned.y, 2, 1e-15);
}

TEST(ASPointExtensions, FuzzyEqualIncludesItsBoundary)
{
    // The extra 1e-15 covers the rounding in 1.1 - 1, which lands just above 0.1.
    EXPECT_TRUE(X::fuzzyEqual(P(1, 1), P(1.1, 0.9), 0.1 + 1e-15));
    // A difference of exactly the tolerance on both axes still counts as equal.
    EXPECT_TRUE(X::fuzzyEqual(P(0, 0), P(0.5, -0.5), 0.5));
    EXPECT_FALSE(X::fuzzyEqual(P(0, 0), P(0.6, 0), 0.5));
    EXPECT_TRUE(X::equalToPoint(P(0, 0), P(-0.0, 0)));
}

TEST(ASPointExtensions, CompOpAppliesTheFunctionToEachCoordinate)
{
    // A coordinate for which the function gives no value becomes 0, so (2, -3) maps to (20, 0).
    const P result = X::compOp(P(2, -3), [](double v) -> std::optional<double> {
        if (v < 0)
            return std::nullopt;
        return v * 10;
    });
    EXPECT_TRUE(X::equalToPoint(result, P(20, 0)));
    EXPECT_THROW(X::compOp(P(1, 1), nullptr), pf::Failure);
}

struct LineCase
{
    P A, B, C, D;
    // S and T are the meeting point's parameters along AB and along CD.
    double S, T;
    bool meets;
    bool segment;
    P point;
};

class LineIntersect : public ::testing::TestWithParam<LineCase>
{};

TEST_P(LineIntersect, ParametersAndMeetingPoint)
{
    const LineCase& c = GetParam();
    const auto r = X::lineIntersect(c.A, c.B, c.C, c.D, 0, 0);
    EXPECT_EQ(r.meets, c.meets);
    EXPECT_DOUBLE_EQ(r.S, c.S);
    EXPECT_DOUBLE_EQ(r.T, c.T);
    // segmentIntersect is true only when the lines meet with both parameters inside [0, 1]. In the
    // second case T is -0.5, so it is false.
    EXPECT_EQ(X::segmentIntersect(c.A, c.B, c.C, c.D), c.segment);
    const P point = X::intersectPoint(c.A, c.B, c.C, c.D);
    EXPECT_DOUBLE_EQ(point.x, c.point.x);
    EXPECT_DOUBLE_EQ(point.y, c.point.y);
}

// The third case has A equal to B, a line of zero length. That case reports no meeting and returns
// the S and T it was given, here 0.
INSTANTIATE_TEST_SUITE_P(Cases, LineIntersect,
                         ::testing::Values(LineCase{P(0, 0), P(2, 0), P(1, -1), P(1, 1), 0.5, 0.5, true, true, P(1, 0)},
                                           LineCase{P(0, 0), P(2, 0), P(1, -1), P(1, -3), 0.5, -0.5, true, false,
                                                    P(1, 0)},
                                           LineCase{P(1, 1), P(1, 1), P(0, 0), P(1, 0), 0, 0, false, false, P(0, 0)},
                                           // parallel and apart: s = 0 - 2 * 1... neither parameter is 0
                                           LineCase{P(0, 0), P(1, 0), P(0, 1), P(1, 1), -1, -1, false, false, P(0, 0)},
                                           // on each other
                                           LineCase{P(0, 0), P(1, 0), P(2, 0), P(3, 0), 0, 0, true, true, P(0, 0)}));

TEST(ASPointExtensions, DegenerateLineAnswersTheGivenParameters)
{
    // The parameters passed in, 7 and 9, come back untouched when the first line has zero length.
    const auto r = X::lineIntersect(P(1, 1), P(1, 1), P(0, 0), P(1, 0), 7, 9);
    EXPECT_FALSE(r.meets);
    EXPECT_EQ(r.S, 7);
    EXPECT_EQ(r.T, 9);
}

TEST(ASPointExtensions, PointFromString)
{
    EXPECT_TRUE(X::equalToPoint(X::pointFromString("{3,4}"), P(3, 4)));
    EXPECT_TRUE(X::equalToPoint(X::pointFromString("{3}"), P(3, 0)));
    // "2.5" is read as 2 and the unreadable "x" as 0.
    EXPECT_TRUE(X::equalToPoint(X::pointFromString("{2.5, x}"), P(2, 0)));
    EXPECT_TRUE(X::equalToPoint(X::pointFromString("{0x10, -2}"), P(16, -2)));
}

TEST(ASPointExtensions, ApplyAffineTransformAnswersTheSamePoint)
{
    P p(1, 2);
    const CGAffineTransform t(2, 0, 0, 2, 5, 5);
    // The transform is not applied: the same point object comes back with its coordinates
    // unchanged.
    EXPECT_EQ(&X::applyAffineTransform(p, t), &p);
    EXPECT_EQ(p.x, 1);
}

TEST(CCTypes, Conversions)
{
    // The orange byte colour (255, 127, 0) becomes 1, 127/255 and 0, with alpha 1.
    const ccColor4F orange = CCTypes::ccc4FFromccc3B(CCTypes::ccORANGE);
    EXPECT_EQ(orange.r, 1.0);
    EXPECT_DOUBLE_EQ(orange.g, 127.0 / 255);
    EXPECT_EQ(orange.b, 0.0);
    EXPECT_EQ(orange.a, 1.0);
    const ccColor4F c = CCTypes::ccc4FFromccc4B(CCTypes::ccc4(255, 0, 51, 102));
    EXPECT_EQ(c.r, 1.0);
    EXPECT_EQ(c.g, 0.0);
    // 51/255 is 0.2 and 102/255 is 0.4.
    EXPECT_DOUBLE_EQ(c.b, 0.2);
    EXPECT_DOUBLE_EQ(c.a, 0.4);
    EXPECT_TRUE(CCTypes::ccc4FEqual(c, c));
    // The comparison includes alpha, so colours that differ only in alpha are not equal.
    EXPECT_FALSE(CCTypes::ccc4FEqual(ccColor4F{1, 1, 1, 1}, ccColor4F{1, 1, 1, 0.5}));
    const ccColor3B grey = CCTypes::ccc3(166, 166, 166);
    EXPECT_EQ(grey.g, CCTypes::ccGRAY.g);
    const ASGridSize grid = CCTypes::ASGridSizeMake(3, 4);
    EXPECT_EQ(grid.x, 3);
    EXPECT_EQ(grid.y, 4);
}

TEST(CGAffineTransform, OnlyTheConstructorWritesIt)
{
    const CGAffineTransform zero;
    EXPECT_EQ(zero.a() + zero.b() + zero.c() + zero.d() + zero.tx() + zero.ty(), 0);
    // None of the mutating calls below change the values, so the clone still has the constructor's
    // values.
    CGAffineTransform t(1, 0, 0, 1, 5, 7);
    t.translate(3, 3);
    t.scale(2, 2);
    t.rotate(1);
    t.invert();
    t.setTo(9, 9, 9, 9, 9, 9);
    t.concat(CGAffineTransform(2, 2, 2, 2, 2, 2));
    const CGAffineTransform copy = t.clone();
    EXPECT_EQ(copy.a(), 1);
    EXPECT_EQ(copy.b(), 0);
    EXPECT_EQ(copy.c(), 0);
    EXPECT_EQ(copy.d(), 1);
    EXPECT_EQ(copy.tx(), 5);
    EXPECT_EQ(copy.ty(), 7);
    EXPECT_EQ(&t.identity(), &t);
    P p(4, 4);
    EXPECT_EQ(&t.transformPoint(p), &p);
}

TEST(ASSize, PrintsTenSignificantDigits)
{
    EXPECT_EQ(ASSize(32, 16.5).toString(), "[ASSize width=32, height=16.5]");
    EXPECT_EQ(ASSize().toString(), "[ASSize width=0, height=0]");
    // Ten significant digits: 1/3 prints as 0.3333333333, and 1e9 still prints in full.
    EXPECT_EQ(ASSize(1.0 / 3, 1e9).toString(), "[ASSize width=0.3333333333, height=1000000000]");
    // 1e12 needs more than ten digits in full, so it prints with an exponent.
    EXPECT_EQ(ASSize(1e12, -2.5).toString(), "[ASSize width=1e+12, height=-2.5]");
}

TEST(ASConfig, ScaleFactorAndEnumerationOrder)
{
    EXPECT_EQ(ASConfig::ASCONTENT_SCALE_FACTOR, 1);
    EXPECT_EQ(ASConfig::ASRETINA_DISPLAY_FILENAME_SUFFIX, "-hd");
    // These enumerators' ordinals are fixed as 0, 1 and 10.
    EXPECT_EQ(static_cast<int>(GL::SRC_ALPHA), 0);
    EXPECT_EQ(static_cast<int>(GL::ONE_MINUS_SRC_ALPHA), 1);
    EXPECT_EQ(static_cast<int>(GL::ONE), 10);
}
