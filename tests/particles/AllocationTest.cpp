#include "ParticleFixture.h"

#include "ParticleEngine/Flame.h"
#include "platform/display/Stage.h"

#include <cstdlib>
#include <new>

// Counts the C++ allocations of this test program while `counting` is set.
namespace {

bool counting = false;
long allocations = 0;

} // namespace

// The replacements pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (counting)
        ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

#pragma GCC diagnostic pop

namespace {

long allocationsDuring(const std::function<void()>& action)
{
    allocations = 0;
    counting = true;
    action();
    counting = false;
    return allocations;
}

} // namespace

class WarmEmitter : public ParticleFolder, public ::testing::WithParamInterface<int> {};

TEST_P(WarmEmitter, StepsAndDrawsWithoutAllocating)
{
    pf::sys::Random::seed(11);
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
    ASSERT_GT(e->particleCount(), 100);
    const long made = allocationsDuring([&] {
        for (int i = 0; i < 120; ++i) {
            e->update(ASParticleSystem::FRAME_STEP);
            e->draw();
        }
    });
    EXPECT_EQ(made, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, WarmEmitter, ::testing::Values(0, 1));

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
    pf::sys::Files::write(root + "/f.plist", plist({{"maxParticles", integer(80)}, {"duration", real(-1)},
                                                     {"particleLifespan", real(0.4)}, {"speed", real(40)},
                                                     {"startParticleSize", real(8)}, {"startColorAlpha", real(1)},
                                                     {"textureFileName", text("dot.png")}}));
    AssetManager::add(root + "/f.plist", "media/particles/plist/f.plist");
    auto flame = stage.addChild(std::make_shared<Flame>());
    flame->setX(32);
    flame->setY(60);
    flame->on("f.plist");
    for (int i = 0; i < 40; ++i)
        stage.step();
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 30; ++i)
                      stage.step();
              }),
              0);
}
