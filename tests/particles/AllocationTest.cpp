/*
 * Checks that particle work allocates no memory once warm: an emitter of each type stepped and
 * drawn, pools of several sizes filled and refilled, and a flame stepped on its own stage. Each
 * case is measured by allocationsOf over a loop that follows an uncounted warm-up.
 */
#include "ParticleFixture.h"
#include "tests/platform/CountingAllocations.h"

#include "ParticleEngine/Flame.h"
#include "platform/display/Stage.h"

class WarmEmitter : public ParticleFolder, public ::testing::WithParamInterface<int>
{};

TEST_P(WarmEmitter, StepsAndDrawsWithoutAllocating)
{
    // A fixed seed makes lifespans and births repeat from run to run, so the count asserted below
    // is stable.
    pf::sys::Random::seed(11);
    // 500 particles over a 0.5 second lifespan give a rate of 1000 per second, and the variance of
    // 0.4 makes particles live 0.1 to 0.9 seconds. Gravity keys (speed, radialAcceleration) and
    // radius keys (maxRadius, rotatePerSecond) are both given, so either emitter type has settings
    // of its own.
    const auto e = emitter({{"maxParticles", integer(500)},
                            {"emitterType", integer(GetParam())},
                            {"duration", real(-1)},
                            {"particleLifespan", real(0.5)},
                            {"particleLifespanVariance", real(0.4)},
                            {"speed", real(50)},
                            {"radialAcceleration", real(5)},
                            {"maxRadius", real(40)},
                            {"rotatePerSecond", real(90)},
                            {"startParticleSize", real(8)}});
    // Births and deaths every step; the pool and the tile buffer reach their full size.
    for (int i = 0; i < 60; ++i) {
        e->update(ASParticleSystem::FRAME_STEP);
        e->draw();
    }
    // Stops if the warm-up left 100 particles or fewer, which would let the counted loop pass
    // without stressing the pool.
    ASSERT_GT(e->particleCount(), 100);
    const counting::Allocations made = counting::allocationsOf([&] {
        for (int i = 0; i < 120; ++i) {
            e->update(ASParticleSystem::FRAME_STEP);
            e->draw();
        }
    });
    EXPECT_EQ(made.ours, 0) << made.whereOursStarted();
}

// 0 and 1 are the two emitter types the configuration accepts, gravity and radius.
INSTANTIATE_TEST_SUITE_P(Modes, WarmEmitter, ::testing::Values(0, 1));

class FullPool : public ParticleFolder, public ::testing::WithParamInterface<int>
{};

// The pool is made with the emitter: filling it, and refilling it while the oldest die
// step by step, allocates nothing.
TEST_P(FullPool, FillsAndRefillsWithoutAllocating)
{
    const int capacity = GetParam();
    const auto e = emitter({{"maxParticles", integer(capacity)},
                            {"particleLifespan", real(0.5)},
                            {"particleLifespanVariance", real(0.2)},
                            {"duration", real(-1)}});
    const counting::Allocations made = counting::allocationsOf([&] {
        // addParticle is called until it refuses, which the next check shows happens exactly at
        // capacity.
        while (e->addParticle()) {
        }
        EXPECT_EQ(e->particleCount(), capacity);
        // Over 60 steps, particles living 0.3 to 0.7 seconds die, and the inner loop refills each
        // freed slot at once.
        for (int i = 0; i < 60; ++i) {
            e->update(ASParticleSystem::FRAME_STEP);
            while (e->addParticle()) {
            }
        }
    });
    EXPECT_EQ(e->particleCount(), capacity);
    EXPECT_EQ(made.ours, 0) << made.whereOursStarted();
}

// The smallest pool, a small odd size and the upper bound of the system.
INSTANTIATE_TEST_SUITE_P(Capacities, FullPool, ::testing::Values(1, 7, ASParticleSystem::MAX_CAPACITY));

using FlameFrame = ParticleFolder;

TEST_F(FlameFrame, WarmFrameWithAFlameAllocatesNothing)
{
    pf::sys::Random::seed(12);
    pf::display::StageOptions options;
    options.width = 64;
    options.height = 64;
    options.headless = true;
    options.title = "alloc";
    pf::display::Stage stage(options);
    pf::sys::Files::write(root + "/f.plist", plist({{"maxParticles", integer(80)},
                                                    {"duration", real(-1)},
                                                    {"particleLifespan", real(0.4)},
                                                    {"speed", real(40)},
                                                    {"startParticleSize", real(8)},
                                                    {"startColorAlpha", real(1)},
                                                    {"textureFileName", text("dot.png")}}));
    // The list is written into root and registered under a particle-folder asset path, whose file
    // name is the one given to on.
    AssetManager::add(root + "/f.plist", "media/particles/plist/f.plist");
    auto flame = stage.addChild(std::make_shared<Flame>());
    flame->setX(32);
    flame->setY(60);
    flame->on("f.plist");
    // 40 uncounted steps let the flame reach a steady state before the 30 counted ones.
    for (int i = 0; i < 40; ++i)
        stage.step();
    const counting::Allocations made = counting::allocationsOf([&] {
        for (int i = 0; i < 30; ++i)
            stage.step();
    });
    EXPECT_EQ(made.ours, 0) << made.whereOursStarted();
}
