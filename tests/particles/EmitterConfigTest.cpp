/*
 * Tests how a particle system reads its property-list configuration: which keys land in which
 * fields, and how emitterType and the blend keys choose the mode and the drawing. It also covers
 * how capacity and emission rate are derived, which texture names are accepted, and the exact
 * texts of the failures thrown. Most tests build an emitter through the fixture's emitter helper,
 * and failureOf turns a thrown pf::Failure into its text so each message can be compared.
 */
#include "ParticleFixture.h"

#include "platform/sys/Failure.h"

#include <cmath>

namespace {

// Only pf::Failure is caught; any other exception escapes and fails the test through googletest,
// and a call that throws nothing yields "(no failure)".
std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const pf::Failure& failure) {
        return failure.text();
    }
    return "(no failure)";
}

}  // namespace

using EmitterConfig = ParticleFolder;

TEST_F(EmitterConfig, MinimalListGivesZerosAndNormalBlending)
{
    // maxParticles given as a real still gives a capacity of 50; the emission rate is capacity
    // over lifespan, 50 / 2 = 25, and every key left out reads as zero.
    const auto e = emitter({{"maxParticles", real(50)}, {"emitterType", integer(0)}, {"particleLifespan", real(2)}});
    EXPECT_EQ(e->totalParticles, 50);
    EXPECT_EQ(e->emissionRate, 25);
    EXPECT_EQ(e->duration, 0);
    EXPECT_EQ(e->angle, 0);
    EXPECT_EQ(e->startSize, 0);
    EXPECT_EQ(e->endSize, 0);
    EXPECT_EQ(e->startColor.r + e->startColor.g + e->startColor.b + e->startColor.a, 0);
    EXPECT_EQ(e->endColorVar.a, 0);
    EXPECT_EQ(e->position.x, 0);
    EXPECT_EQ(e->posVar.y, 0);
    EXPECT_EQ(e->emitterMode, ASParticleSystem::kCCParticleModeGravity);
    EXPECT_FALSE(e->addBlendMode);
    EXPECT_TRUE(e->active());
    EXPECT_TRUE(e->listening());
    EXPECT_EQ(e->assetsPath, "assets/particles/");
    // 15 is the flag value with normal blending; BlendRule pins the additive value.
    EXPECT_EQ(e->tileFlags(), 15);
    // No texture key is given, yet the picture is 8 wide; a direct call without the key fails, so
    // the emitter helper supplies one.
    EXPECT_EQ(e->particleBMD()->width(), 8);
    EXPECT_FALSE(e->autoRemoveOnFinish);
    EXPECT_EQ(e->positionType_, ASParticleSystem::kCCPositionTypeFree);
}

TEST_F(EmitterConfig, EverySettingLandsInItsField)
{
    const auto e = emitter({{"maxParticles", integer(20)},
                            {"angle", real(90)},
                            {"angleVariance", real(10)},
                            {"duration", real(-1)},
                            {"startColorRed", real(0.1)},
                            {"startColorGreen", real(0.2)},
                            {"startColorBlue", real(0.3)},
                            {"startColorAlpha", real(0.4)},
                            {"startColorVarianceAlpha", real(0.05)},
                            {"finishColorRed", real(0.9)},
                            {"finishColorVarianceBlue", real(0.07)},
                            {"startParticleSize", real(32)},
                            {"startParticleSizeVariance", real(4)},
                            {"finishParticleSize", real(8)},
                            {"finishParticleSizeVariance", real(2)},
                            {"positionx", real(5)},
                            {"positiony", real(-6)},
                            {"positionVariancex", real(7)},
                            {"positionVariancey", real(8)},
                            {"rotationStart", real(11)},
                            {"rotationStartVariance", real(12)},
                            {"rotationEnd", real(13)},
                            {"rotationEndVariance", real(14)},
                            {"gravityx", real(10)},
                            {"gravityy", real(10)},
                            {"speed", real(60)},
                            {"speedVariance", real(15)},
                            {"radialAcceleration", real(-3)},
                            {"radialAccelVariance", real(1)},
                            {"tangentialAcceleration", real(4)},
                            {"tangentialAccelVariance", real(2)},
                            {"particleLifespan", real(0.5)},
                            {"particleLifespanVariance", real(0.25)}});
    EXPECT_EQ(e->angle, 90);
    EXPECT_EQ(e->angleVar, 10);
    EXPECT_EQ(e->duration, -1);
    EXPECT_EQ(e->startColor.b, 0.3);
    EXPECT_EQ(e->startColor.a, 0.4);
    EXPECT_EQ(e->startColorVar.a, 0.05);
    EXPECT_EQ(e->endColor.r, 0.9);
    EXPECT_EQ(e->endColorVar.b, 0.07);
    EXPECT_EQ(e->startSizeVar, 4);
    EXPECT_EQ(e->endSize, 8);
    EXPECT_EQ(e->endSizeVar, 2);
    EXPECT_EQ(e->position.x, 5);
    EXPECT_EQ(e->position.y, -6);
    EXPECT_EQ(e->posVar.x, 7);
    EXPECT_EQ(e->posVar.y, 8);
    EXPECT_EQ(e->startSpin, 11);
    EXPECT_EQ(e->startSpinVar, 12);
    EXPECT_EQ(e->endSpin, 13);
    EXPECT_EQ(e->endSpinVar, 14);
    EXPECT_EQ(e->mode.A.gravity.x, 10);
    EXPECT_EQ(e->mode.A.gravity.y, -10);  // the property list's y points up
    EXPECT_EQ(e->get_speed(), 60);
    EXPECT_EQ(e->get_speedVar(), 15);
    EXPECT_EQ(e->get_radialAccel(), -3);
    EXPECT_EQ(e->get_radialAccelVar(), 1);
    EXPECT_EQ(e->get_tangentialAccel(), 4);
    EXPECT_EQ(e->get_tangentialAccelVar(), 2);
    EXPECT_EQ(e->life, 0.5);
    EXPECT_EQ(e->lifeVar, 0.25);
    // Same rule as above: 20 particles over 0.5 seconds gives 40.
    EXPECT_EQ(e->emissionRate, 40);
}

// One emitterType element and the mode it must give.
struct ModeCase
{
    const char* value;  // an element, or "" for a missing key
    int mode;           // -1: fails
};

class EmitterType : public ParticleFolder, public ::testing::WithParamInterface<ModeCase>
{};

TEST_P(EmitterType, SelectsTheModeOrFails)
{
    const ModeCase& c = GetParam();
    PlistEntries entries{{"maxParticles", real(5)}, {"particleLifespan", real(1)}};
    // An empty value leaves the key out, which must give gravity mode 0.
    if (*c.value != '\0')
        entries.emplace_back("emitterType", c.value);
    if (c.mode < 0) {
        EXPECT_EQ(failureOf([&] { emitter(entries); }), "Invalid emitterType in config file");
        return;
    }
    // 1 as a real or an integer gives radius mode 1, and 0.9 gives 0, its integer part; 2, -1, NaN
    // and 1e300 fail instead.
    EXPECT_EQ(emitter(entries)->emitterMode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Values, EmitterType,
                         ::testing::Values(ModeCase{"<real>1.0</real>", 1}, ModeCase{"<integer>1</integer>", 1},
                                           ModeCase{"", 0}, ModeCase{"<real>0.9</real>", 0},
                                           ModeCase{"<integer>2</integer>", -1}, ModeCase{"<real>-1</real>", -1},
                                           ModeCase{"<real>nan</real>", -1}, ModeCase{"<real>1e300</real>", -1}));

TEST_F(EmitterConfig, RadiusModeReadsOnlyItsOwnKeys)
{
    const auto e = emitter({{"maxParticles", real(5)},
                            {"emitterType", integer(1)},
                            {"maxRadius", real(40)},
                            {"maxRadiusVariance", real(5)},
                            {"minRadius", real(3)},
                            {"minRadiusVariance", real(9)},
                            {"rotatePerSecond", real(90)},
                            {"rotatePerSecondVariance", real(30)},
                            {"gravityx", real(10)},
                            {"speed", real(10)},
                            {"particleLifespan", real(1)}});
    // maxRadius gives the start radius and minRadius the end radius.
    EXPECT_EQ(e->get_startRadius(), 40);
    EXPECT_EQ(e->get_startRadiusVar(), 5);
    EXPECT_EQ(e->get_endRadius(), 3);
    // minRadiusVariance is 9 in the list, yet the end variance stays 0.
    EXPECT_EQ(e->get_endRadiusVar(), 0);
    EXPECT_EQ(e->get_rotatePerSecond(), 90);
    EXPECT_EQ(e->get_rotatePerSecondVar(), 30);
    // gravityx and speed are in the list but mode.A keeps zeros in radius mode.
    EXPECT_EQ(e->mode.A.gravity.x, 0);
    EXPECT_EQ(e->mode.A.speed, 0);
}

TEST_F(EmitterConfig, GravityModeDoesNotReadRadiusKeys)
{
    const auto e = emitter({{"maxParticles", real(5)}, {"maxRadius", real(40)}, {"particleLifespan", real(1)}});
    // maxRadius is likewise ignored in gravity mode, and mode.B stays zero.
    EXPECT_EQ(e->mode.B.startRadius, 0);
}

TEST_F(EmitterConfig, ModeAccessorsRefuseTheOtherMode)
{
    const auto radius =
        emitter({{"maxParticles", real(5)}, {"emitterType", integer(1)}, {"particleLifespan", real(1)}});
    // Each accessor of one mode throws with the other mode's name, and the setters of the right
    // mode return the value they stored.
    EXPECT_EQ(failureOf([&] { radius->get_speed(); }), "Particle Mode should be Gravity");
    EXPECT_EQ(failureOf([&] { radius->get_gravity(); }), "Particle Mode should be Gravity");
    EXPECT_EQ(failureOf([&] { radius->set_tangentialAccel(1); }), "Particle Mode should be Gravity");
    EXPECT_EQ(radius->set_endRadius(7), 7);
    EXPECT_EQ(radius->mode.B.endRadius, 7);

    const auto gravity = emitter({{"maxParticles", real(5)}, {"particleLifespan", real(1)}});
    EXPECT_EQ(failureOf([&] { gravity->get_startRadius(); }), "Particle Mode should be Radius");
    EXPECT_EQ(failureOf([&] { gravity->set_rotatePerSecondVar(1); }), "Particle Mode should be Radius");
    EXPECT_EQ(gravity->set_gravity(pf::display::Point(1, 2)).y, 2);
    EXPECT_EQ(gravity->get_gravity().x, 1);
}

TEST_F(EmitterConfig, BlendAndTextureSettersFillTheBlendRecord)
{
    const auto e = emitter({{"maxParticles", real(5)}, {"particleLifespan", real(1)}});
    // blendFunc stays empty until a setter writes it, and a false setting writes nothing.
    EXPECT_FALSE(e->blendFunc.has_value());
    EXPECT_FALSE(e->set_blendAdditive(false));
    EXPECT_FALSE(e->blendFunc.has_value());
    EXPECT_TRUE(e->set_blendAdditive(true));
    EXPECT_FALSE(e->get_blendAdditive());
    ASSERT_TRUE(e->blendFunc.has_value());
    EXPECT_EQ(e->blendFunc->dst, GL::ONE);
    // set_texture rewrites the record to source alpha over one minus source alpha, replacing the
    // ONE destination written above.
    e->set_texture(e->particleBMD());
    EXPECT_EQ(e->blendFunc->src, GL::SRC_ALPHA);
    EXPECT_EQ(e->blendFunc->dst, GL::ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(e->get_texture(), e->particleBMD());
    EXPECT_FALSE(e->addBlendMode);  // the setters never change the drawing
}

struct BlendCase
{
    const char* destination;  // "" for a missing key
    const char* source;
    // Whether the pair must switch the emitter to additive drawing.
    bool additive;
};

class BlendRule : public ParticleFolder, public ::testing::WithParamInterface<BlendCase>
{};

TEST_P(BlendRule, AdditiveOnlyForSourceAlphaOverOne)
{
    const BlendCase& c = GetParam();
    PlistEntries entries{{"maxParticles", real(5)}, {"particleLifespan", real(1)}};
    if (*c.destination != '\0')
        entries.emplace_back("blendFuncDestination", c.destination);
    if (*c.source != '\0')
        entries.emplace_back("blendFuncSource", c.source);
    const auto e = emitter(entries);
    // Additive only when the destination reads as 1 and the source as 770: the real 1.0 and the
    // string "1" count, while " 1" with a leading space, 770.5, 771 or a missing key give normal
    // blending.
    EXPECT_EQ(e->addBlendMode, c.additive);
    // The tile flags follow the blend: 65551 when additive, 15 otherwise.
    EXPECT_EQ(e->tileFlags(), c.additive ? 65551 : 15);
}

INSTANTIATE_TEST_SUITE_P(Pairs, BlendRule,
                         ::testing::Values(BlendCase{"<integer>1</integer>", "<integer>770</integer>", true},
                                           BlendCase{"<real>1.0</real>", "<real>770</real>", true},
                                           BlendCase{"<string>1</string>", "<integer>770</integer>", true},
                                           BlendCase{"<integer>771</integer>", "<integer>770</integer>", false},
                                           BlendCase{"<integer>1</integer>", "<real>770.5</real>", false},
                                           BlendCase{"<integer>1</integer>", "", false},
                                           BlendCase{"<string> 1</string>", "<integer>770</integer>", false},
                                           BlendCase{"", "<integer>770</integer>", false}));

TEST_F(EmitterConfig, EmissionRateWithoutLifespan)
{
    const auto endless = emitter({{"maxParticles", real(10)}});
    // Without a lifespan the rate divides by zero: 10 / 0 gives infinity and 0 / 0 gives NaN, and
    // neither throws.
    EXPECT_TRUE(std::isinf(endless->emissionRate));
    const auto none = emitter({{"maxParticles", real(0)}});
    EXPECT_TRUE(std::isnan(none->emissionRate));
}

struct CapacityCase
{
    const char* value;
    int capacity;
};

class Capacity : public ParticleFolder, public ::testing::WithParamInterface<CapacityCase>
{};

// Capacity is the integer part, bounded to 0 through 10000: 7.9 gives 7, 20000 and 1e20 give
// 10000, and -5, NaN and a string give 0.
TEST_P(Capacity, TruncatedAndBounded)
{
    const auto e = emitter({{"maxParticles", GetParam().value}, {"particleLifespan", real(1)}});
    EXPECT_EQ(e->totalParticles, GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(Values, Capacity,
                         ::testing::Values(CapacityCase{"<real>7.9</real>", 7},
                                           CapacityCase{"<integer>10000</integer>", 10000},
                                           CapacityCase{"<integer>20000</integer>", 10000},
                                           CapacityCase{"<real>1e20</real>", 10000},
                                           CapacityCase{"<integer>-5</integer>", 0},
                                           CapacityCase{"<real>nan</real>", 0}, CapacityCase{"<string>9</string>", 0}));

TEST_F(EmitterConfig, NullDictionaryIsAMissingFile)
{
    // A null dictionary fails with the same text as a file that could not be found.
    EXPECT_EQ(failureOf([] { ASParticleSystem::particleWithDictionnary(nullptr, "assets/particles/"); }),
              "Particles: file not found");
}

TEST_F(EmitterConfig, TextureNameIsRequiredAndStaysInTheParticleFolder)
{
    // Builds a call in which only the texture name changes, so the cases below differ in that
    // alone.
    const auto withTexture = [](const std::string& name) {
        return [name] {
            ASParticleSystem::particleWithDictionnary(
                NSDictionary::dictionaryWithContentsFromFile(
                    plist({{"maxParticles", real(5)}, {"particleLifespan", real(1)}, {"textureFileName", name}})),
                "assets/particles/");
        };
    };
    // Without textureFileName the call fails with "texture missing" before any texture name is
    // checked.
    EXPECT_EQ(failureOf([] {
                  ASParticleSystem::particleWithDictionnary(
                      NSDictionary::dictionaryWithContentsFromFile(plist({{"maxParticles", real(5)}})),
                      "assets/particles/");
              }),
              "Particles: texture missing");
    // Names holding "..", a slash or a backslash are refused with the name in the text, which
    // keeps textures inside the particle folder.
    EXPECT_EQ(failureOf(withTexture(text("../dot.png"))), "Particles: texture name refused (../dot.png)");
    EXPECT_EQ(failureOf(withTexture(text("sub/dot.png"))), "Particles: texture name refused (sub/dot.png)");
    EXPECT_EQ(failureOf(withTexture(text("sub\\dot.png"))), "Particles: texture name refused (sub\\dot.png)");
    // A name that passes the check still fails when the file is absent or does not decode; only
    // the failure type is checked here.
    EXPECT_THROW(withTexture(text("absent.png"))(), pf::Failure);
    // The broken file is written into the fixture's texture folder, so its name is accepted and
    // only the decoding fails.
    pf::sys::Files::write(textures + "/broken.png", "not a picture");
    EXPECT_THROW(withTexture(text("broken.png"))(), pf::Failure);
}

TEST_F(EmitterConfig, TextureIsOneCentredTileOfTheWholePicture)
{
    const auto e =
        emitter({{"maxParticles", real(5)}, {"particleLifespan", real(1)}, {"textureFileName", text("wide.png")}});
    // The particle picture is 16 x 4, not square.
    EXPECT_EQ(e->particleBMD()->width(), 16);
    EXPECT_EQ(e->particleBMD()->height(), 4);
}

TEST_F(EmitterConfig, EmittersOfOneTextureShareTheDecodedPicture)
{
    const auto first = emitter({{"maxParticles", real(5)}, {"particleLifespan", real(1)}});
    const auto second = emitter({{"maxParticles", real(5)}, {"particleLifespan", real(1)}});
    // Same pointer: the second emitter gets the picture already decoded for the first.
    EXPECT_EQ(first->particleBMD(), second->particleBMD());
}

TEST_F(EmitterConfig, OnlyACompleteConfigurationListensToTheFrame)
{
    const auto failing = std::make_shared<ASParticleSystem>();
    const auto dictionary = NSDictionary::dictionaryWithContentsFromFile(
        plist({{"maxParticles", real(5)}, {"emitterType", integer(2)}, {"textureFileName", text("dot.png")}}));
    // emitterType 2 makes initialisation throw after maxParticles was read, so totalParticles is
    // already 5 while no frame listener has been added.
    EXPECT_THROW(failing->initFromDictionnary(dictionary, "assets/particles/"), pf::Failure);
    EXPECT_FALSE(failing->listening());
    EXPECT_FALSE(failing->hasEventListener(pf::display::Event::ENTER_FRAME));
    EXPECT_EQ(failing->totalParticles, 5);

    const auto working = emitter({{"maxParticles", real(5)}, {"particleLifespan", real(1)}});
    EXPECT_TRUE(working->hasEventListener(pf::display::Event::ENTER_FRAME));
    working->startSystem();  // a second start adds no second listener
    working->destroy();
    // destroy removes the frame listener that initialisation and startSystem set up.
    EXPECT_FALSE(working->hasEventListener(pf::display::Event::ENTER_FRAME));
}
