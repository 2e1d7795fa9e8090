/*
 * Runs emitters inside a headless 32 by 32 stage to check how the stage drives and draws them.
 * SetUp gives each test a fresh stage with a 0x404040 background and seeds the random generator
 * with 5. halfWhite builds a one-particle emitter through the fixture's emitter helper. The tests
 * check three things: stage steps advance only attached emitters that are not destroyed; captured
 * pixels show each particle centred on its emitter with normal or additive blending; and the live
 * emitter count follows the references held by the stage tree and by the test.
 */
#include "ParticleFixture.h"

#include "platform/display/Stage.h"

namespace {

// Builds the stage from options with headless set, so the tests can step and capture frames
// without opening a window.
std::unique_ptr<pf::display::Stage> headlessStage(int width, int height, std::uint32_t color)
{
    pf::display::StageOptions options;
    options.width = width;
    options.height = height;
    options.color = color;
    options.headless = true;
    options.title = "particles";
    return std::make_unique<pf::display::Stage>(options);
}

int channel(std::uint32_t argb, int shift)
{
    // Shift 16 picks red, 8 green and 0 blue. For example, the background 0x404040 gives 0x40 for
    // any of them.
    return static_cast<int>((argb >> shift) & 0xFF);
}

}  // namespace

class EmitterOnStage : public ParticleFolder
{
protected:
    void SetUp() override
    {
        ParticleFolder::SetUp();
        // A fixed seed makes the particles' random start states the same on every run, so pixel
        // expectations stay stable.
        pf::sys::Random::seed(5);
        stage = headlessStage(32, 32, 0x404040);
    }

    // One white particle of 8 pixels at alpha 0.5, living 100 s.
    std::shared_ptr<ASParticleSystem> halfWhite(bool additive)
    {
        // A finish size of exactly 1 keeps the start size, as the OneParticle tests show, so the
        // particle stays 8 pixels for its whole life. Equal start and finish colours keep it
        // half-transparent white.
        PlistEntries entries{{"maxParticles", real(1)},
                             {"particleLifespan", real(100)},
                             {"duration", real(-1)},
                             {"startParticleSize", real(8)},
                             {"finishParticleSize", real(1)}};
        for (const char* part : {"Red", "Green", "Blue"}) {
            entries.emplace_back(std::string("startColor") + part, real(1));
            entries.emplace_back(std::string("finishColor") + part, real(1));
        }
        entries.emplace_back("startColorAlpha", real(0.5));
        entries.emplace_back("finishColorAlpha", real(0.5));
        // These two extra blend keys make this emitter add its colour to the background instead of
        // mixing with it, which the pixel checks below tell apart.
        if (additive) {
            entries.emplace_back("blendFuncSource", integer(770));
            entries.emplace_back("blendFuncDestination", integer(1));
        }
        auto e = emitter(entries);
        // 1000 per second is about 33 per 1/30 s step, so the single slot fills on the very first
        // step.
        e->emissionRate = 1000;  // born in the first frame
        return e;
    }

    std::unique_ptr<pf::display::Stage> stage;
};

TEST_F(EmitterOnStage, StepsOncePerFrameOnlyWhileAttached)
{
    const auto e = emitter({{"maxParticles", real(10)}, {"particleLifespan", real(1)}, {"duration", real(-1)}});
    stage->step();
    // A stage step reaches only emitters in its display tree, so a loose emitter's elapsed time
    // stays 0.
    EXPECT_EQ(e->elapsed(), 0);  // not attached

    auto holder = stage->addChild(std::make_shared<pf::display::Sprite>());
    holder->addChild(e);
    stage->step();
    stage->step();
    // Each stage step advances an attached emitter by exactly one FRAME_STEP.
    EXPECT_DOUBLE_EQ(e->elapsed(), 2 * ASParticleSystem::FRAME_STEP);

    holder->removeChild(e);
    // Once destroyed, the emitter no longer steps, even after it is added back to the tree.
    e->destroy();
    holder->addChild(e);  // even attached again, a destroyed emitter stays still
    stage->step();
    EXPECT_DOUBLE_EQ(e->elapsed(), 2 * ASParticleSystem::FRAME_STEP);
}

TEST_F(EmitterOnStage, DrawsCentredOnItsParticlesWithTheBlendItAsksFor)
{
    auto normal = halfWhite(false);
    // The two emitters sit 16 pixels apart on the same row, so their 8-pixel particles cannot
    // overlap.
    normal->setX(8);
    normal->setY(16);
    auto additive = halfWhite(true);
    additive->setX(24);
    additive->setY(16);
    stage->addChild(normal);
    stage->addChild(additive);
    stage->step();
    const auto frame = stage->capture();

    // Half white over 0x40 grey: mixed gives about 0xA0, added about 0xC0.
    EXPECT_NEAR(channel(frame->getPixel32(8, 16), 16), 0xA0, 6);
    EXPECT_NEAR(channel(frame->getPixel32(24, 16), 0), 0xC0, 6);
    // The point (11, 13) lies 3 pixels from the centre (8, 16) on each axis, inside the square
    // that reaches 4 pixels either way.
    EXPECT_NEAR(channel(frame->getPixel32(11, 13), 8), 0xA0, 6);  // 8 pixels wide around the centre
    // The point (16, 16) is 8 pixels from both centres, past the 4-pixel half-width of either
    // particle.
    EXPECT_EQ(channel(frame->getPixel32(16, 16), 8), 0x40);       // between them: background
    EXPECT_EQ(channel(frame->getPixel32(8, 2), 8), 0x40);
}

TEST_F(EmitterOnStage, LiveCountFollowsTheEmittersStillHeld)
{
    // liveCount is a global tally, so the test compares against its value at the start rather than
    // against zero.
    const auto before = ASParticleSystem::liveCount();
    auto holder = stage->addChild(std::make_shared<pf::display::Sprite>());
    auto onStage = holder->addChild(emitter({{"maxParticles", real(10)}, {"duration", real(-1)}}));
    auto loose = emitter({{"maxParticles", real(10)}});
    EXPECT_EQ(ASParticleSystem::liveCount(), before + 2);
    stage->step();

    loose.reset();
    EXPECT_EQ(ASParticleSystem::liveCount(), before + 1);
    // Destroyed but still a child: alive until its parent lets go too.
    onStage->destroy();
    onStage.reset();
    EXPECT_EQ(ASParticleSystem::liveCount(), before + 1);
    // Removing the child drops the tree's reference, the last one left, and only then does the
    // count fall back.
    holder->removeChildAt(0);
    EXPECT_EQ(ASParticleSystem::liveCount(), before);
}
