/*
 * Checks the preset list and emitter files shipped under media/particles/plist in the source tree,
 * with every texture they name replaced by a generated soft dot. Static checks load each file into
 * an ASParticleSystem and step it. Rendering checks copy a file into the temporary root, register
 * it, light it in a headless Flame on a dark stage for 45 frames, and examine the captured
 * picture. One picture is compared with a stored golden image. For all eight colour flames, the
 * test measures the hue and saturation of the brightest pixels and requires distinct hues.
 */
#include "ParticleFixture.h"

#include "ParticleEngine/Flame.h"
#include "app/CellType.h"
#include "platform/display/Stage.h"
#include "tests/support/GoldenImage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace {

// Files are read from the source tree given by OM_SOURCE_DIR, not from the temporary asset folder.
const std::string plistFolder = std::string(OM_SOURCE_DIR) + "/media/particles/plist/";
// expectContinuous requires every emitter's texture to be exactly one of these names, all
// generated in SetUp.
const char* const textureNames[] = {"BoilingFoam.png", "crazy.png", "fire.png",     "fireForest.png",
                                    "galaxy.png",      "smoke.png", "starLines.png"};
const char* const palette[] = {"red", "blue", "green", "yellow", "orange", "purple", "pink", "cyan"};

// Produces the lowercase name of every cell kind, used as preset keys. COLOR and TELEPORT are the
// only kinds built with the argument "1".
std::vector<std::string> cellKindNames()
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < CellType::COUNT; ++i) {
        std::vector<std::string> args;
        if (i == static_cast<std::int32_t>(CellType::Kind::COLOR) ||
            i == static_cast<std::int32_t>(CellType::Kind::TELEPORT))
            args.emplace_back("1");
        std::string name(CellType::fromIndex(i, args).name());
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        names.push_back(name);
    }
    return names;
}

// A soft white disc: rotated squares of falling size, each adding a little alpha.
void writeSoftDot(const std::string& path, int size)
{
    pf::display::Sprite painter;
    // Rings start at half the picture size and shrink by 1.5 until below 1. For size 32 that gives
    // 11 rings of four turned squares, 44 in all. Each square adds alpha 0.035, so alpha builds up
    // toward the centre, where most squares overlap.
    for (double half = size / 2.0; half >= 1; half -= 1.5) {
        for (double turn : {0.0, 22.5, 45.0, 67.5}) {
            auto square = painter.addChild(std::make_shared<pf::display::Sprite>());
            square->graphics().beginFill(0xFFFFFF, 0.035);
            square->graphics().drawRect(-half * 0.8, -half * 0.8, half * 1.6, half * 1.6);
            square->setX(size / 2.0);
            square->setY(size / 2.0);
            square->setRotation(turn);
        }
    }
    // The picture starts fully transparent, so only the painted squares carry alpha.
    pf::display::BitmapData picture(size, size, true, 0);
    picture.draw(painter);
    picture.savePNG(path);
}

}  // namespace

// The shipped preset list and emitter files, read from the source tree; every texture name
// is a soft dot made here.
class ShippedPresets : public ParticleFolder
{
protected:
    void SetUp() override
    {
        ParticleFolder::SetUp();
        for (const char* name : textureNames)
            writeSoftDot(textures + "/" + name, 32);
        // A fixed seed keeps the random draws, and so the rendered pictures, repeatable.
        pf::sys::Random::seed(1234);
    }

    static std::shared_ptr<ASParticleSystem> load(const std::string& file)
    {
        return ASParticleSystem::particleWithDictionnary(
            NSDictionary::dictionaryWithContentsFromFile(pf::sys::Files::readText(plistFolder + file)),
            "assets/particles/");
    }

    // The stage takes only the low 24 bits as its colour, while the pixel checks compare captured
    // pixels against the full value.
    static constexpr std::uint32_t nightStage = 0xFF0D0F1Au;

    // The preset's flame lit on the night stage, headless, after 45 frames.
    std::shared_ptr<pf::display::BitmapData> litFlame(const std::string& file) const
    {
        pf::display::StageOptions options;
        options.width = 120;
        options.height = 180;
        options.color = nightStage & 0xFFFFFFu;
        options.headless = true;
        options.title = "flame";
        pf::display::Stage stage(options);
        auto flame = stage.addChild(std::make_shared<Flame>());
        flame->setX(60);
        flame->setY(150);
        // The plist is copied into the temporary root and registered under its media path before
        // on() is called.
        pf::sys::Files::write(root + "/" + file, pf::sys::Files::readText(plistFolder + file));
        AssetManager::add(root + "/" + file, "media/particles/plist/" + file);
        flame->on(file);
        for (int i = 0; i < 45; ++i)
            stage.step();
        return stage.capture();
    }

    // Hue (degrees) and saturation of the mean colour of the brightest tenth of the lit
    // pixels: the flame's core.
    static std::pair<double, double> coreHue(const pf::display::BitmapData& frame)
    {
        // A pixel counts as lit when it differs from the stage colour by more than 24 on the
        // golden channel measure.
        std::vector<std::uint32_t> lit;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (golden::channelDiff(frame.getPixel32(x, y), nightStage) > 24)
                    lit.push_back(frame.getPixel32(x, y));
        const auto brightness = [](std::uint32_t p) {
            return std::max({(p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu});
        };
        std::sort(lit.begin(), lit.end(), [&](auto a, auto b) { return brightness(a) > brightness(b); });
        // Keeps the brightest tenth, but at least one entry. With no lit pixel, this adds a zero
        // pixel, so the span is zero and the result is (0, 0).
        lit.resize(std::max<std::size_t>(1, lit.size() / 10));
        double r = 0, g = 0, b = 0;
        for (const std::uint32_t p : lit) {
            r += (p >> 16) & 0xFFu;
            g += (p >> 8) & 0xFFu;
            b += p & 0xFFu;
        }
        r /= lit.size();
        g /= lit.size();
        b /= lit.size();
        const double high = std::max({r, g, b});
        const double span = high - std::min({r, g, b});
        if (span <= 0)
            return {0, 0};
        // Standard hue from the largest channel. A mean of (200, 100, 50) gives (100 - 50) / 150 =
        // 0.33, then 20 degrees, and saturation 150 / 200 = 0.75.
        double hue = high == r ? (g - b) / span : high == g ? 2 + (b - r) / span : 4 + (r - g) / span;
        hue = std::fmod(hue * 60 + 360, 360);
        return {hue, span / high};
    }

    // A continuous flame: endless, a finite emission, a texture of the particle folder.
    static void expectContinuous(const std::string& file)
    {
        // Requires a text texture name from the generated set, an endless duration of -1, a
        // positive life, a finite positive emission rate and at most 200 particles. After 60 frame
        // steps, some particles must be alive.
        SCOPED_TRACE(file);
        const auto dictionary =
            NSDictionary::dictionaryWithContentsFromFile(pf::sys::Files::readText(plistFolder + file));
        const PlistValue texture = dictionary->valueForKey("textureFileName");
        ASSERT_TRUE(texture.isText());
        EXPECT_TRUE(std::count(std::begin(textureNames), std::end(textureNames), texture.asText()) == 1)
            << texture.asText();
        const auto e = load(file);
        EXPECT_EQ(e->duration, -1);
        EXPECT_GT(e->life, 0);
        EXPECT_TRUE(std::isfinite(e->emissionRate) && e->emissionRate > 0);
        EXPECT_LE(e->totalParticles, 200);
        for (int i = 0; i < 60; ++i)
            e->update(ASParticleSystem::FRAME_STEP);
        EXPECT_GT(e->particleCount(), 0);
    }
};

TEST_F(ShippedPresets, EveryCellKindHasAPresetAndAnHDTwinThatLoad)
{
    // Every cell kind needs both an SD and an HD preset with y and activeY set, ordered as the
    // inline comments state. Files shared by several kinds are collected in a set so each is
    // checked once.
    ParticleSystem::load(pf::sys::Files::readText(plistFolder + "system.part"));
    std::set<std::string> files;
    for (const std::string& kind : cellKindNames()) {
        SCOPED_TRACE(kind);
        const auto sd = ParticleSystem::get(kind, false);
        const auto hd = ParticleSystem::get(kind, true);
        ASSERT_TRUE(sd.has_value());
        ASSERT_TRUE(hd.has_value());
        EXPECT_TRUE(sd->y.has_value() && sd->activeY.has_value());
        EXPECT_TRUE(hd->y.has_value() && hd->activeY.has_value());
        EXPECT_LT(*sd->activeY, *sd->y);  // an active mask's flame stands higher
        EXPECT_LT(*hd->y, *sd->y);        // and the bigger HD mask holds it higher still
        files.insert(sd->file);
        files.insert(hd->file);
    }
    // The shipped list must hold exactly 32 presets.
    EXPECT_EQ(ParticleSystem::size(), 32u);
    for (const std::string& file : files)
        expectContinuous(file);
}

TEST_F(ShippedPresets, EveryPaletteColourAndTheTimerHaveTheirFlames)
{
    for (const char* colour : palette) {
        expectContinuous(std::string(colour) + ".plist");
        expectContinuous(std::string(colour) + "HD.plist");
    }
    expectContinuous("timer.plist");
}

TEST_F(ShippedPresets, AHighDefinitionFlameIsTheSameFlameLarger)
{
    for (const char* colour : palette) {
        const auto sd = load(std::string(colour) + ".plist");
        const auto hd = load(std::string(colour) + "HD.plist");
        // Size and speed scale by exactly 1.5, while life and blend mode stay the same.
        EXPECT_DOUBLE_EQ(hd->startSize, sd->startSize * 1.5) << colour;
        EXPECT_DOUBLE_EQ(hd->get_speed(), sd->get_speed() * 1.5) << colour;
        EXPECT_EQ(hd->life, sd->life) << colour;
        EXPECT_EQ(hd->addBlendMode, sd->addBlendMode) << colour;
    }
}

// Set OM_UPDATE_GOLDEN=1 to rewrite the golden picture from the current emitter.
TEST_F(ShippedPresets, RedFlameMatchesItsGoldenPicture)
{
    const auto frame = litFlame("red.plist");
    int lit = 0;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x)
            lit += golden::channelDiff(frame->getPixel32(x, y), nightStage) > 24 ? 1 : 0;
    // More than 600 lit pixels rules out a blank stage before the golden comparison.
    EXPECT_GT(lit, 600);  // a flame, not an empty stage
    golden::expectGolden(*frame, "tests/particles/golden", "red_flame.png");
}

// The last level shows all eight colour flames at once: each must keep its own hue in its
// brightest part, where additive piling once turned every core white.
TEST_F(ShippedPresets, EveryColourFlameKeepsItsHueInItsCore)
{
    struct Core
    {
        std::string colour;
        double hue;  // degrees
        double saturation;
    };
    std::vector<Core> cores;
    for (const char* colour : palette) {
        const auto [hue, saturation] = coreHue(*litFlame(std::string(colour) + ".plist"));
        // Every colour's core must keep a saturation of at least 0.45.
        EXPECT_GE(saturation, 0.45) << colour << " burns white at its core";
        cores.push_back({colour, hue, saturation});
    }
    for (std::size_t i = 0; i < cores.size(); ++i) {
        for (std::size_t j = i + 1; j < cores.size(); ++j) {
            // Hue distance wraps around the circle: 350 and 10 degrees are 20 apart, which passes
            // the 15-degree bound.
            const double apart = std::abs(cores[i].hue - cores[j].hue);
            EXPECT_GE(std::min(apart, 360 - apart), 15.0) << cores[i].colour << " (" << cores[i].hue << ") and "
                                                          << cores[j].colour << " (" << cores[j].hue << ") look alike";
        }
    }
}
