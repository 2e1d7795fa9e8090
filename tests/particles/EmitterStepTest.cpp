/*
 * Drives ASParticleSystem directly through update, addParticle and draw to pin down its per-step
 * rules. It covers when particles are emitted and when emission stops, how each newborn's start
 * state is drawn from the random generator in a fixed order, and how particles move in gravity and
 * radius modes. It also covers how the draw list of nine numbers per particle is filled on each
 * step and handed to the graphics only on draw. Most tests build an emitter from plist entries
 * through the fixture; OneParticle and the start-state tests script the generator so every draw is
 * known, and a script that runs out throws pf::Failure.
 */
#include "ParticleFixture.h"

#include "ParticleEngine/ASMacros.h"
#include "platform/sys/Failure.h"

#include <cmath>

namespace {

// Every update in this file is one frame of this length, so n steps make n * dt seconds.
const double dt = ASParticleSystem::FRAME_STEP;

// R as the emitter makes it from the uniform draw u.
double spread(double u)
{
    // Maps a uniform draw in [0, 1) to [-1, 1). For example, u = 0.05 gives -0.9 and u = 0.5 gives
    // 0.
    return u + u - 1;
}

// Counts the births, through the virtual operation the step calls.
class CountingEmitter : public ASParticleSystem
{
public:
    bool addParticle() override
    {
        // Counts every call, including those the base rejects, so births counts attempts made by
        // the step.
        ++births;
        return ASParticleSystem::addParticle();
    }
    int births = 0;
};

std::vector<int> countsOver(ASParticleSystem& e, int steps)
{
    // Records the count after each step, so element i is the count after step i + 1.
    std::vector<int> counts;
    for (int i = 0; i < steps; ++i) {
        e.update(dt);
        counts.push_back(e.particleCount());
    }
    return counts;
}

}  // namespace

class EmitterStep : public ParticleFolder
{
protected:
    void SetUp() override
    {
        ParticleFolder::SetUp();
        // A fixed seed makes the unscripted random draws repeat from run to run.
        pf::sys::Random::seed(1);
    }
};

TEST_F(EmitterStep, StepIsOneThirtiethOfASecond)
{
    // Exact equality ties the constant to the double nearest 1/30, not to a rounded value.
    EXPECT_EQ(ASParticleSystem::FRAME_STEP, 0.03333333333333333);
}

TEST_F(EmitterStep, ThirtyPerSecondEmitsFromTheSecondStepOnePerStep)
{
    // 60 particles over a 2-second life give the 30 per second in the test's name. That is one
    // particle per step, but none on the first step.
    const auto e = emitter({{"maxParticles", real(60)}, {"particleLifespan", real(2)}, {"duration", real(-1)}});
    EXPECT_EQ(countsOver(*e, 6), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (int i = 0; i < 200; ++i) {
        e->update(dt);
        ASSERT_LE(e->particleCount(), 60);
        // The particle list and the count must agree on every step, even while the list is full
        // and particles die and get replaced.
        ASSERT_EQ(e->particles().size(), static_cast<std::size_t>(e->particleCount()));
    }
}

TEST_F(EmitterStep, ShortDurationEmitsThreeThenStops)
{
    // 100 particles over a 1-second life is 100 per second. One step of 1/30 s therefore yields
    // 3.33, which is 3 whole births before the zero duration stops emission.
    const auto e = emitter({{"maxParticles", real(100)}, {"particleLifespan", real(1)}, {"duration", real(0)}});
    e->update(dt);
    EXPECT_EQ(e->particleCount(), 3);
    EXPECT_FALSE(e->active());
    EXPECT_EQ(e->elapsed(), 0);
    // Stopping resets both the elapsed time and the emission counter to 0.
    EXPECT_EQ(e->emitCounter(), 0);
    e->update(dt);
    EXPECT_EQ(e->particleCount(), 3);  // living out their lives
    for (int i = 0; i < 40; ++i)
        e->update(dt);
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(EmitterStep, FullListKeepsCountingAndRefillsAtOnce)
{
    // Three slots, each particle lives 100 s, and 30 per second is one birth per step, so the list
    // stays full once it has filled.
    const auto e = emitter({{"maxParticles", real(3)}, {"particleLifespan", real(100)}, {"duration", real(-1)}});
    e->emissionRate = 30;
    EXPECT_EQ(countsOver(*e, 9), (std::vector<int>{0, 1, 2, 3, 3, 3, 3, 3, 3}));
    // The counter keeps adding dt while the list is full. After 9 steps it holds 9 dt, less one dt
    // for each of the 3 births, which leaves 6 dt.
    EXPECT_NEAR(e->emitCounter(), 6 * dt, 1e-12);
    e->resetSystem();  // every particle dies in the next step
    e->update(dt);
    EXPECT_EQ(e->particleCount(), 0);
    e->update(dt);
    EXPECT_EQ(e->particleCount(), 3);
    // The dying step adds dt and emits nothing into the still-full list, making 7 dt. The refill
    // step adds another dt and takes 3 births, leaving 8 dt - 3 dt = 5 dt.
    EXPECT_NEAR(e->emitCounter(), 5 * dt, 1e-12);
}

struct DurationCase
{
    // Holds a plist fragment placed verbatim as the duration value.
    const char* duration;  // "" for a missing key
    int stopsAtStep;       // 0: never within 100 steps
};

class Duration : public EmitterStep, public ::testing::WithParamInterface<DurationCase>
{};

// Cases: -1 never stops. 0 stops on step 1, and so does a missing key. 0.05 survives step 1 at
// 0.033 and stops on step 2 at 0.067. With 1, 30 steps bring elapsed to about 1 without passing
// it, so step 31 stops it.
TEST_P(Duration, StopsOnceElapsedExceedsIt)
{
    PlistEntries entries{{"maxParticles", real(10)}, {"particleLifespan", real(1)}};
    if (*GetParam().duration != '\0')
        entries.emplace_back("duration", GetParam().duration);
    const auto e = emitter(entries);
    int stoppedAt = 0;
    for (int step = 1; step <= 100 && stoppedAt == 0; ++step) {
        e->update(dt);
        if (!e->active())
            stoppedAt = step;
    }
    EXPECT_EQ(stoppedAt, GetParam().stopsAtStep);
    if (stoppedAt != 0) {
        // On the stopping step, elapsed is set to the duration itself rather than left at the
        // overshoot.
        EXPECT_EQ(e->elapsed(), e->duration);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, Duration,
                         ::testing::Values(DurationCase{"<real>-1</real>", 0}, DurationCase{"<integer>0</integer>", 1},
                                           DurationCase{"", 1}, DurationCase{"<real>0.05</real>", 2},
                                           DurationCase{"<real>1</real>", 31}));

TEST_F(EmitterStep, ZeroRateNeverEmitsNorStops)
{
    // With maxParticles 0, the rate derived from the settings is 0.
    const auto e = emitter({{"maxParticles", real(0)}, {"particleLifespan", real(1)}});
    EXPECT_EQ(e->emissionRate, 0);
    EXPECT_EQ(countsOver(*e, 5), (std::vector<int>(5, 0)));
    // A missing duration would otherwise stop the emitter on step 1. Here a zero rate leaves
    // elapsed at 0 and the emitter active.
    EXPECT_TRUE(e->active());
    EXPECT_EQ(e->elapsed(), 0);
}

TEST_F(EmitterStep, NaNRateNeverEmits)
{
    // No particleLifespan key is given, and the test name calls the resulting rate NaN. As with
    // rate 0, nothing is emitted and elapsed never moves.
    const auto e = emitter({{"maxParticles", real(0)}});
    EXPECT_EQ(countsOver(*e, 3), (std::vector<int>(3, 0)));
    EXPECT_EQ(e->elapsed(), 0);
}

TEST_F(EmitterStep, ZeroLifeFillsEveryStepAndDrawsNothing)
{
    // Built by hand rather than through the fixture helper, so that the step's calls to
    // addParticle go through the counting override.
    auto e = std::make_shared<CountingEmitter>();
    e->initFromDictionnary(
        NSDictionary::dictionaryWithContentsFromFile(
            plist({{"maxParticles", real(4)}, {"duration", real(-1)}, {"textureFileName", text("dot.png")}})),
        "assets/particles/");
    for (int step = 1; step <= 3; ++step) {
        e->update(dt);
        // With no lifespan key, each particle lives 0 s. Every step refills all 4 slots, and the
        // same step removes the newborns, so births grow by 4 while the count and the draw list
        // stay empty.
        EXPECT_EQ(e->births, 4 * step);
        EXPECT_EQ(e->particleCount(), 0);
        e->draw();
        EXPECT_TRUE(e->drawList().empty());
    }
}

// One particle made by hand, with the scripted spread 0 for its draws.
class OneParticle : public ParticleFolder
{
protected:
    // Appends one slot and endless duration, scripts exactly `draws` spreads of 0, then adds the
    // particle by hand. A wrong draw count surfaces as a pf::Failure thrown from this call.
    std::shared_ptr<ASParticleSystem> make(PlistEntries entries, std::size_t draws = 19)
    {
        entries.emplace_back("maxParticles", real(1));
        entries.emplace_back("duration", real(-1));
        auto e = emitter(entries);
        scriptSpread(0, draws);
        EXPECT_TRUE(e->addParticle());
        EXPECT_FALSE(e->addParticle());  // full
        return e;
    }
};

TEST_F(OneParticle, EndSizeOfExactlyOneKeepsTheStartSizeAndSkipsItsDraw)
{
    // A finish size of exactly 1 takes no draw, so 18 draws are enough and the size stays at 10
    // through ten steps.
    const auto kept =
        make({{"particleLifespan", real(1)}, {"startParticleSize", real(10)}, {"finishParticleSize", real(1)}}, 18);
    for (int i = 0; i < 10; ++i)
        kept->update(dt);
    EXPECT_EQ(kept->particles()[0].size, 10);

    EXPECT_THROW(
        make({{"particleLifespan", real(1)}, {"startParticleSize", real(10)}, {"finishParticleSize", real(1.5)}}, 18),
        pf::Failure);  // the end size takes a draw of its own
    const auto shrinking =
        make({{"particleLifespan", real(1)}, {"startParticleSize", real(10)}, {"finishParticleSize", real(1.5)}}, 19);
    // With spread 0 and a 1-second life, the change per second is 1.5 - 10 = -8.5.
    EXPECT_DOUBLE_EQ(shrinking->particles()[0].deltaSize, -8.5);
}

TEST_F(OneParticle, EndRadiusOfExactlyTwoKeepsTheStartRadius)
{
    const auto kept = make(
        {{"emitterType", integer(1)}, {"particleLifespan", real(1)}, {"maxRadius", real(10)}, {"minRadius", real(2)}});
    // A minRadius of exactly 2 means the start radius is kept, so deltaRadius is 0.
    EXPECT_EQ(kept->particles()[0].mode.B.deltaRadius, 0);
    const auto moving = make({{"emitterType", integer(1)},
                              {"particleLifespan", real(1)},
                              {"maxRadius", real(10)},
                              {"minRadius", real(2.5)}});
    // (2.5 - 10) / 1 gives -7.5 per second.
    EXPECT_DOUBLE_EQ(moving->particles()[0].mode.B.deltaRadius, -7.5);
}

TEST_F(OneParticle, SizeNeverFallsBelowZero)
{
    const auto e =
        make({{"particleLifespan", real(1)}, {"startParticleSize", real(2)}, {"finishParticleSize", real(-10)}});
    // A finish size of -10 is raised to 0, so the change is (0 - 2) / 1.
    EXPECT_EQ(e->particles()[0].deltaSize, -2);  // the end size is 0 at most
    for (int i = 0; i < 29; ++i)
        e->update(dt);
    ASSERT_EQ(e->particleCount(), 1);
    EXPECT_GE(e->particles()[0].size, 0);
    // After 29 of its 30 steps, the size is 2 - 1.933, about 0.067: still above zero, and the
    // particle is still alive.
    EXPECT_NEAR(e->particles()[0].size, 2 - 29 * 2 * dt, 1e-9);
}

struct PushCase
{
    // Start position of the particle, placed through the emitter's position keys.
    double x, y;
    double nx, ny;  // the direction of the push
};

class RadialPush : public OneParticle, public ::testing::WithParamInterface<PushCase>
{};

// Speed is 0 here, so after one step dir is just the unit radial direction times 10 * dt. The
// position then moves by that updated velocity times dt. In these cases, a particle with x or y
// above zero is pushed; at (-3, -4) and (0, 0), dir stays 0.
TEST_P(RadialPush, OnlyPositiveCoordinatesArePushed)
{
    const PushCase& c = GetParam();
    const auto e = make({{"particleLifespan", real(10)},
                         {"radialAcceleration", real(10)},
                         {"positionx", real(c.x)},
                         {"positiony", real(c.y)}});
    e->update(dt);
    const ASParticle& p = e->particles()[0];
    EXPECT_NEAR(p.mode.A.dir.x, c.nx * 10 * dt, 1e-12);
    EXPECT_NEAR(p.mode.A.dir.y, c.ny * 10 * dt, 1e-12);
    EXPECT_NEAR(p.pos.x, c.x + p.mode.A.dir.x * dt, 1e-12);
    EXPECT_NEAR(p.pos.y, c.y + p.mode.A.dir.y * dt, 1e-12);
}

// The point (3, 4) is 5 from the origin, so its unit direction is (0.6, 0.8). The other cases flip
// signs.
INSTANTIATE_TEST_SUITE_P(Quadrants, RadialPush,
                         ::testing::Values(PushCase{3, 4, 0.6, 0.8}, PushCase{3, -4, 0.6, -0.8},
                                           PushCase{-3, 4, -0.6, 0.8}, PushCase{-3, -4, 0, 0}, PushCase{0, 0, 0, 0}));

TEST_F(OneParticle, TangentialPushTurnsTheRadialDirectionAQuarter)
{
    const auto e = make({{"particleLifespan", real(10)},
                         {"tangentialAcceleration", real(10)},
                         {"positionx", real(3)},
                         {"positiony", real(4)}});
    e->update(dt);
    EXPECT_NEAR(e->particles()[0].mode.A.dir.x, -0.8 * 10 * dt, 1e-12);
    // The radial direction (0.6, 0.8) turned a quarter gives (-0.8, 0.6), scaled by the
    // acceleration 10 and by dt.
    EXPECT_NEAR(e->particles()[0].mode.A.dir.y, 0.6 * 10 * dt, 1e-12);
}

TEST_F(OneParticle, AngleNinetyGoesUpAndGravityYPullsUp)
{
    const auto e =
        make({{"particleLifespan", real(10)}, {"angle", real(90)}, {"speed", real(100)}, {"gravityy", real(30)}});
    e->update(dt);
    const ASParticle& p = e->particles()[0];
    EXPECT_NEAR(p.mode.A.dir.x, 0, 1e-6);
    // The launch angle is taken as 360 minus 90 degrees, so speed 100 points to negative y.
    // gravityy 30 adds a further -30 * dt to the velocity.
    EXPECT_NEAR(p.mode.A.dir.y, -100 - 30 * dt, 1e-6);
    // The emitter sits at the origin, so the position after one step is the new velocity times dt.
    EXPECT_NEAR(p.pos.y, p.mode.A.dir.y * dt, 1e-9);
}

TEST_F(OneParticle, RadiusParticleCirclesTheOriginNotThePosition)
{
    const auto e = make({{"emitterType", integer(1)},
                         {"particleLifespan", real(10)},
                         {"maxRadius", real(10)},
                         {"minRadius", real(10)},
                         {"positionx", real(50)},
                         {"positiony", real(50)}});
    const ASParticle& born = e->particles()[0];
    EXPECT_EQ(born.mode.B.angle, ASMacros::ASDEGREES_TO_RADIANS(360));
    // With spread 0 the angle is 0, read as 360 degrees. The ten-digit degree factor only comes
    // within 1e-9 of 2 pi.
    EXPECT_NEAR(born.mode.B.angle, 2 * M_PI, 1e-9);
    EXPECT_EQ(born.pos.x, 50);
    e->update(dt);
    // In radius mode, the position is minus cos and minus sin of the angle, times the radius,
    // measured from the origin. At 2 pi with radius 10 that gives (-10, 0), whatever the emitter's
    // position of (50, 50).
    EXPECT_NEAR(e->particles()[0].pos.x, -10, 1e-9);
    EXPECT_NEAR(e->particles()[0].pos.y, 0, 1e-7);
}

TEST_F(OneParticle, RadiusParticleTurnsAtItsAngularSpeed)
{
    const auto e = make({{"emitterType", integer(1)},
                         {"particleLifespan", real(10)},
                         {"maxRadius", real(10)},
                         {"minRadius", real(20)},
                         {"rotatePerSecond", real(90)}});
    const ASParticle& born = e->particles()[0];
    EXPECT_DOUBLE_EQ(born.mode.B.degreesPerSecond, ASMacros::ASDEGREES_TO_RADIANS(90));
    // The radius goes from 10 to 20 over a 10-second life, which is 1 per second.
    EXPECT_DOUBLE_EQ(born.mode.B.deltaRadius, 1);
    for (int i = 0; i < 30; ++i)
        e->update(dt);
    const ASParticle& p = e->particles()[0];
    EXPECT_NEAR(p.mode.B.radius, 11, 1e-9);
    // 30 steps are about 1 s. The radius grows to 11, and the angle turns 90 degrees past its
    // start of 360.
    EXPECT_NEAR(p.mode.B.angle, ASMacros::ASDEGREES_TO_RADIANS(360 + 90), 1e-9);
    EXPECT_NEAR(p.pos.x, 0, 1e-6);
    // At 450 degrees, minus cos is about 0 and minus sin is -1, so the particle sits 11 below the
    // origin.
    EXPECT_NEAR(p.pos.y, -11, 1e-6);
}

TEST_F(EmitterStep, AlphaHalvesHalfWayThroughALifeOfOneSecond)
{
    const auto e = emitter({{"maxParticles", real(30)},
                            {"particleLifespan", real(1)},
                            {"duration", real(-1)},
                            {"startColorAlpha", real(1)},
                            {"finishColorAlpha", real(0)}});
    // The loop's 15 steps, including the step the particle is born in, are half of its one-second
    // life, and halfway alpha falls from 1 to 0.5.
    e->update(dt);  // the first particle is born in the second step
    for (int i = 0; i < 15; ++i)
        e->update(dt);
    EXPECT_NEAR(e->particles()[0].color.a, 0.5, 1e-12);
}

TEST_F(EmitterStep, StartStateFollowsTheOrderOfTheDraws)
{
    const auto e = emitter({{"maxParticles", real(1)},
                            {"duration", real(-1)},
                            {"particleLifespan", real(2)},
                            {"particleLifespanVariance", real(1)},
                            {"positionx", real(10)},
                            {"positiony", real(20)},
                            {"positionVariancex", real(1)},
                            {"positionVariancey", real(2)},
                            {"startColorRed", real(0.5)},
                            {"startColorGreen", real(0.5)},
                            {"startColorBlue", real(0.5)},
                            {"startColorAlpha", real(0.5)},
                            {"startColorVarianceRed", real(0.1)},
                            {"startColorVarianceGreen", real(0.2)},
                            {"startColorVarianceBlue", real(0.3)},
                            {"startColorVarianceAlpha", real(0.4)},
                            {"finishColorRed", real(0.25)},
                            {"finishColorVarianceRed", real(0.1)},
                            {"finishColorVarianceAlpha", real(0.1)},
                            {"startParticleSize", real(30)},
                            {"startParticleSizeVariance", real(10)},
                            {"finishParticleSize", real(5)},
                            {"finishParticleSizeVariance", real(2)},
                            {"rotationStart", real(10)},
                            {"rotationStartVariance", real(4)},
                            {"rotationEnd", real(40)},
                            {"rotationEndVariance", real(8)},
                            {"angle", real(30)},
                            {"angleVariance", real(10)},
                            {"speed", real(50)},
                            {"speedVariance", real(20)},
                            {"radialAcceleration", real(5)},
                            {"radialAccelVariance", real(3)},
                            {"tangentialAcceleration", real(7)},
                            {"tangentialAccelVariance", real(2)}});
    // Scripts the 19 draws as 0.05, 0.10 … 0.95, so draw i has spread 2 * 0.05 * i - 1. For
    // example, R(1) = -0.9 makes the life 1.1.
    std::vector<double> uniforms;
    for (int i = 1; i <= 19; ++i)
        uniforms.push_back(i * 0.05);
    // Each expectation below names the draw it uses. The order is life, position x and y, the four
    // start colours, the four finish colours, start and end size, start and end rotation, angle,
    // speed, and radial and tangential acceleration.
    pf::sys::Random::script({}, uniforms);
    auto R = [&uniforms](int i) { return spread(uniforms[static_cast<std::size_t>(i - 1)]); };
    e->addParticle();
    const ASParticle& p = e->particles()[0];
    const double life = 2 + R(1);
    EXPECT_DOUBLE_EQ(p.timeToLive, life);
    EXPECT_DOUBLE_EQ(p.pos.x, 10 + R(2));
    EXPECT_DOUBLE_EQ(p.pos.y, 20 + 2 * R(3));
    EXPECT_DOUBLE_EQ(p.color.r, 0.5 + 0.1 * R(4));
    EXPECT_DOUBLE_EQ(p.color.g, 0.5 + 0.2 * R(5));
    EXPECT_DOUBLE_EQ(p.color.b, 0.5 + 0.3 * R(6));
    EXPECT_DOUBLE_EQ(p.color.a, 0.5 + 0.4 * R(7));
    EXPECT_DOUBLE_EQ(p.deltaColor.r, (0.25 + 0.1 * R(8) - p.color.r) / life);
    EXPECT_DOUBLE_EQ(p.deltaColor.g, (0 - p.color.g) / life);  // clamped up from 0 - 0 * R(9)
    // R(11) is 0.1, so the finish alpha is 0.01, already above 0. Finish blue, draw 10, is taken
    // but not checked.
    EXPECT_DOUBLE_EQ(p.deltaColor.a, (std::max(0.0, 0.1 * R(11)) - p.color.a) / life);
    EXPECT_DOUBLE_EQ(p.size, 30 + 10 * R(12));
    EXPECT_DOUBLE_EQ(p.deltaSize, (5 + 2 * R(13) - p.size) / life);
    EXPECT_DOUBLE_EQ(p.rotation, 10 + 4 * R(14));
    EXPECT_DOUBLE_EQ(p.deltaRotation, (40 + 8 * R(15) - p.rotation) / life);
    // R(16) is 0.6, giving 36 degrees, measured as 360 - 36, so dir.y comes out negative.
    const double a = ASMacros::ASDEGREES_TO_RADIANS(360 - (30 + 10 * R(16)));
    const double speed = 50 + 20 * R(17);
    EXPECT_DOUBLE_EQ(p.mode.A.dir.x, std::cos(a) * speed);
    EXPECT_DOUBLE_EQ(p.mode.A.dir.y, std::sin(a) * speed);
    EXPECT_DOUBLE_EQ(p.mode.A.radialAccel, 5 + 3 * R(18));
    EXPECT_DOUBLE_EQ(p.mode.A.tangentialAccel, 7 + 2 * R(19));
    EXPECT_THROW(ASMacros::RANDOM_MINUS1_1(), pf::Failure);  // all 19 draws used, no more
}

TEST_F(EmitterStep, RadiusStartStateTakesItsThreeDrawsLast)
{
    const auto e = emitter({{"maxParticles", real(1)},
                            {"emitterType", integer(1)},
                            {"particleLifespan", real(2)},
                            {"maxRadius", real(40)},
                            {"maxRadiusVariance", real(10)},
                            {"minRadius", real(2)},
                            {"rotatePerSecond", real(90)},
                            {"rotatePerSecondVariance", real(30)}});
    // 16 draws of 0.5 give spread 0 to everything drawn before the radius values.
    std::vector<double> uniforms(16, 0.5);
    uniforms.push_back(0.75);  // start radius
    uniforms.push_back(0.1);   // end radius: drawn, though its spread is 0
    uniforms.push_back(0.25);  // angular speed
    pf::sys::Random::script({}, uniforms);
    e->addParticle();
    const ASParticle& p = e->particles()[0];
    // The spread of 0.75 is 0.5, giving 40 + 10 * 0.5 = 45.
    EXPECT_DOUBLE_EQ(p.mode.B.radius, 40 + 10 * 0.5);
    EXPECT_EQ(p.mode.B.deltaRadius, 0);
    // The spread of 0.25 is -0.5, so 90 - 15 = 75 degrees per second, in radians.
    EXPECT_DOUBLE_EQ(p.mode.B.degreesPerSecond, ASMacros::ASDEGREES_TO_RADIANS(90 + 30 * -0.5));
    EXPECT_THROW(ASMacros::RANDOM_MINUS1_1(), pf::Failure);
}

TEST_F(EmitterStep, DrawListHoldsOneRecordPerParticleInBirthOrder)
{
    const auto e = emitter({{"maxParticles", real(10)},
                            {"particleLifespan", real(1000)},
                            {"duration", real(-1)},
                            {"startParticleSize", real(4)},
                            {"finishParticleSize", real(1)},
                            {"rotationStart", real(30)},
                            {"rotationEnd", real(30)},
                            {"startColorRed", real(0.25)},
                            {"startColorGreen", real(0.5)},
                            {"startColorBlue", real(0.75)},
                            {"startColorAlpha", real(1)},
                            {"finishColorRed", real(0.25)},
                            {"finishColorGreen", real(0.5)},
                            {"finishColorBlue", real(0.75)},
                            {"finishColorAlpha", real(1)}});
    // Ten particles at x = 0..9; all but four die in the next step.
    for (int i = 0; i < 10; ++i) {
        e->position.x = i;
        // Lives shorter than one step (0.02 < 0.033) die on the next update; 10 s survive it.
        e->life = i == 0 || i == 4 || i == 8 || i == 9 ? 10 : 0.02;
        ASSERT_TRUE(e->addParticle());
    }
    e->draw();
    // Each particle writes a 9-number record, so 10 particles give 90.
    EXPECT_EQ(e->drawList().size(), 90u);
    e->update(dt);
    ASSERT_EQ(e->particleCount(), 4);
    e->draw();
    const std::vector<double>& list = e->drawList();
    ASSERT_EQ(list.size(), 36u);
    const double survivors[] = {0, 4, 8, 9};
    for (std::size_t k = 0; k < 4; ++k) {
        // Record fields: x, y, a field that is 0 here, scale, rotation, then red, green, blue,
        // alpha.
        const double* r = &list[9 * k];
        EXPECT_EQ(r[0], survivors[k]);
        EXPECT_EQ(r[1], 0);
        EXPECT_EQ(r[2], 0);
        EXPECT_EQ(r[3], 0.5);  // 4 pixels of an 8-pixel texture
        EXPECT_EQ(r[4], 30);
        EXPECT_EQ(r[5], 0.25);
        EXPECT_EQ(r[6], 0.5);
        EXPECT_EQ(r[7], 0.75);
        EXPECT_EQ(r[8], 1);
    }

    // A particle added after the step is drawn too, behind the older ones.
    e->position.x = 20;
    ASSERT_TRUE(e->addParticle());
    e->draw();
    ASSERT_EQ(e->drawList().size(), 45u);
    EXPECT_EQ(e->drawList()[36], 20);
    EXPECT_EQ(e->drawList()[27], 9);
}

TEST_F(EmitterStep, ParticlesKeepTheirBirthOrderWhileThePoolTurnsOver)
{
    const auto e = emitter({{"maxParticles", real(3)}, {"particleLifespan", real(1)}});
    // Stopping turns off the step's own emission, so only the hand-made births below enter the
    // pool.
    e->stopSystem();
    // Each lives 2.5 steps: the two youngest outlive a step, the oldest dies.
    e->life = 2.5 * dt;
    for (int born = 0; born < 20; ++born) {
        e->position.x = born;
        ASSERT_TRUE(e->addParticle());
        e->update(dt);
        std::vector<double> xs;
        for (const ASParticle& p : e->particles())
            xs.push_back(p.pos.x);
        const std::vector<double> expected =
            born == 0 ? std::vector<double>{0} : std::vector<double>{born - 1.0, born * 1.0};
        ASSERT_EQ(xs, expected) << "after birth " << born;
        // The draw list is rewritten on each update, in the same order as the particle list, even
        // though no draw is called.
        ASSERT_EQ(e->drawList().size(), 9 * expected.size());
        EXPECT_EQ(e->drawList()[0], expected[0]);
    }
}

TEST_F(EmitterStep, StepsChangeThePictureOnlyWhenDrawn)
{
    const auto e = emitter({{"maxParticles", real(5)},
                            {"particleLifespan", real(1000)},
                            {"duration", real(-1)},
                            {"speed", real(300)},
                            {"angleVariance", real(180)},
                            {"startParticleSize", real(8)}});
    // Fills all 5 slots at once. The 180-degree angle spread sends the particles out in varied
    // directions at 300 per second.
    while (e->addParticle()) {
    }
    e->draw();
    const auto drawn = e->localBounds();
    const std::vector<double> records = e->drawList();
    // The graphics holds the drawn records: steps write elsewhere until the next drawing.
    for (int i = 0; i < 3; ++i) {
        e->update(dt);
        // Each update writes new records to the spare list. The bounds still come from the last
        // drawn records, so the picture does not change.
        EXPECT_NE(e->drawList(), records);
        const auto shown = e->localBounds();
        EXPECT_EQ(shown.minX, drawn.minX);
        EXPECT_EQ(shown.maxY, drawn.maxY);
    }
    e->draw();
    EXPECT_NE(e->localBounds().minX, drawn.minX);
    const std::vector<double> moved = e->drawList();
    e->draw();
    // A second draw with no update in between repeats the same records.
    EXPECT_EQ(e->drawList(), moved);
    ASSERT_EQ(moved.size(), 45u);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(moved[9 * k], e->particles()[k].pos.x);
}

TEST_F(EmitterStep, ConfiguringAgainKeepsThePictureUntilTheNextDrawing)
{
    const PlistEntries settings{{"maxParticles", real(3)},
                                {"particleLifespan", real(1000)},
                                {"positionVariancex", real(20)},
                                {"textureFileName", text("dot.png")}};
    const auto e = emitter(settings);
    while (e->addParticle()) {
    }
    e->draw();
    // After this update, both the drawn records and the spare ones hold particles.
    e->update(dt);  // the spare buffer holds records too
    const auto shown = e->localBounds();
    e->initWithDictionary(*NSDictionary::dictionaryWithContentsFromFile(plist(settings)));
    // Reconfiguring empties the draw list but leaves the bounds of the last drawing in place.
    EXPECT_TRUE(e->drawList().empty());
    EXPECT_EQ(e->localBounds().minX, shown.minX);
    EXPECT_EQ(e->localBounds().maxX, shown.maxX);
    e->draw();
    // The next draw hands over the empty list, so the bounds collapse to nothing.
    EXPECT_EQ(e->localBounds().maxX, e->localBounds().minX);  // nothing drawn
}

TEST_F(EmitterStep, StopLetsTheLivingParticlesMoveOn)
{
    const auto e = emitter(
        {{"maxParticles", real(30)}, {"particleLifespan", real(1)}, {"duration", real(-1)}, {"speed", real(30)}});
    countsOver(*e, 5);
    e->stopSystem();
    EXPECT_FALSE(e->active());
    // Stopping sets elapsed to -1 and clears the emission counter. The four particles born over
    // the first five steps carry on moving at speed 30.
    EXPECT_EQ(e->elapsed(), -1);
    EXPECT_EQ(e->emitCounter(), 0);
    const double before = e->particles()[0].pos.x;
    e->update(dt);
    EXPECT_EQ(e->particleCount(), 4);
    EXPECT_NE(e->particles()[0].pos.x, before);
    EXPECT_FALSE(e->isFull());
}

TEST_F(EmitterStep, AutoRemovalLeavesTheParentWhenTheLastParticleDies)
{
    auto holder = std::make_shared<pf::display::Sprite>();
    // The zero duration stops emission after the first step, and each particle lives 0.1 s, about
    // 3 steps.
    const auto e = emitter({{"maxParticles", real(100)}, {"particleLifespan", real(0.1)}, {"duration", real(0)}});
    holder->addChild(e);
    e->autoRemoveOnFinish = true;
    e->update(dt);
    EXPECT_GT(e->particleCount(), 0);
    // Steps until the emitter has removed itself, with an upper bound so that a failure cannot
    // loop forever.
    for (int i = 0; i < 10 && e->parent() != nullptr; ++i)
        e->update(dt);
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(EmitterStep, DestroyDropsParticlesTextureAndListener)
{
    const auto e = emitter({{"maxParticles", real(30)}, {"particleLifespan", real(1)}, {"duration", real(-1)}});
    // Sets a texture explicitly so the test can see destroy clear it.
    e->set_texture(e->particleBMD());
    countsOver(*e, 5);
    e->destroy();
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_EQ(e->get_texture(), nullptr);
    EXPECT_FALSE(e->listening());
}
