/*
 * Tests the preset registry ParticleSystem, which is loaded from XML whose keyed children each
 * define a preset, and Flame, which shows emitters built from plist files registered with
 * AssetManager. Lookups go through get, with either an explicit HD flag or the global App::HD. The
 * HD lookup finds children whose key carries an HD_ prefix. Loading empties the registry before
 * parsing, so a failed load leaves it empty. FlameHolder writes three plist files into the
 * temporary root and registers each one; the third names an emitter type that makes on() throw.
 */
#include "ParticleFixture.h"

#include "ParticleEngine/Flame.h"
#include "app/App.h"
#include "platform/sys/Failure.h"

namespace {

// Only keyed children are registered, so the third flame is dropped and the size is two. The
// element name is not examined. The HD child sets its file, x and both active offsets, with
// activeX in hex and activeY after a leading space.
const char* const threeChildren = R"(<particles>
  <flame key="flame" y="-40"/>
  <other key="HD_flame" y="-80" file="flameHD.plist" x="3" activeX="0x10" activeY=" -7"/>
  <flame y="5"/>
</particles>)";

}  // namespace

using Presets = ParticleFolder;

TEST_F(Presets, LookupFollowsTheDefinitionWithoutFallback)
{
    ParticleSystem::load(threeChildren);
    EXPECT_EQ(ParticleSystem::size(), 2u);

    // With no file attribute, the file defaults to the key plus ".plist", and an absent activeY
    // stays empty.
    const auto sd = ParticleSystem::get("flame", false);
    ASSERT_TRUE(sd.has_value());
    EXPECT_EQ(sd->key, "flame");
    EXPECT_EQ(sd->file, "flame.plist");
    EXPECT_EQ(sd->y, -40);
    EXPECT_FALSE(sd->activeY.has_value());

    const auto hd = ParticleSystem::get("flame", true);
    ASSERT_TRUE(hd.has_value());
    EXPECT_EQ(hd->file, "flameHD.plist");
    EXPECT_EQ(hd->y, -80);
    EXPECT_EQ(hd->x, 3);
    // activeX "0x10" reads as 16, and " -7" reads as -7 despite the space.
    EXPECT_EQ(hd->activeX, 16);
    EXPECT_EQ(hd->activeY, -7);
    // The HD lookup does not accept the prefixed key itself. An unknown key gives an empty result
    // rather than a failure.
    EXPECT_FALSE(ParticleSystem::get("HD_flame", true).has_value());
    EXPECT_FALSE(ParticleSystem::get("smoke", false).has_value());
}

TEST_F(Presets, DefaultFileTakesTheExtension)
{
    // The second argument of load sets the extension of the default file name, and std::nullopt
    // falls back to plist. An explicit empty file attribute stays empty instead of being
    // defaulted.
    ParticleSystem::load("<r><a key='flame'/></r>", "part");
    EXPECT_EQ(ParticleSystem::get("flame", false)->file, "flame.part");
    ParticleSystem::load("<r><a key='flame'/><b key='empty' file=''/></r>", std::nullopt);
    EXPECT_EQ(ParticleSystem::get("flame", false)->file, "flame.plist");
    EXPECT_EQ(ParticleSystem::get("empty", false)->file, "");
}

struct OffsetCase
{
    // nullptr leaves the y attribute out of the element entirely.
    const char* attribute;  // nullptr: no attribute
    std::optional<int> y;
};

class PresetOffset : public ParticleFolder, public ::testing::WithParamInterface<OffsetCase>
{};

TEST_P(PresetOffset, ReadsTheLeadingNumber)
{
    const char* value = GetParam().attribute;
    ParticleSystem::load(std::string("<r><p key='k'") + (value ? std::string(" y='") + value + "'" : "") + "/></r>");
    EXPECT_EQ(ParticleSystem::get("k", false)->y, GetParam().y);
}

// Only a leading number is read: "12px" gives 12 and "-0x20" gives -32. A missing attribute, an
// empty one, or text that does not start with a number gives no offset.
INSTANTIATE_TEST_SUITE_P(Attributes, PresetOffset,
                         ::testing::Values(OffsetCase{"12px", 12}, OffsetCase{"px12", std::nullopt},
                                           OffsetCase{nullptr, std::nullopt}, OffsetCase{"-0x20", -32},
                                           OffsetCase{"", std::nullopt}));

TEST_F(Presets, LaterDuplicateReplacesTheEarlierOne)
{
    // A repeated key replaces the earlier definition instead of adding a second entry.
    ParticleSystem::load("<r><p key='k' y='1'/><p key='k' y='2'/></r>");
    EXPECT_EQ(ParticleSystem::size(), 1u);
    EXPECT_EQ(ParticleSystem::get("k", false)->y, 2);
}

// A cell without preset asks with a null name: it finds nothing, not the entry of "".
TEST_F(Presets, NullKeyFindsNothingInEitherDefinition)
{
    // The keys "" and "HD_" make "" findable in both definitions, yet a null name matches neither.
    // App::HD is global, so it is saved and restored around the one-argument call.
    ParticleSystem::load("<r><p key='' y='1'/><p key='HD_' y='2'/></r>");
    ASSERT_TRUE(ParticleSystem::get("", false).has_value());
    ASSERT_TRUE(ParticleSystem::get("", true).has_value());
    for (const bool hd : {false, true})
        EXPECT_FALSE(ParticleSystem::get(std::nullopt, hd).has_value()) << hd;
    const bool saved = App::HD;
    App::HD = false;
    EXPECT_FALSE(ParticleSystem::get(pf::sys::NullableText{}).has_value());
    App::HD = saved;
}

TEST_F(Presets, LoadEmptiesTheRegistryFirstEvenWhenItFails)
{
    // Before any load, get throws; after a load it returns an empty optional for unknown keys.
    EXPECT_THROW(ParticleSystem::get("k", false), pf::Failure);  // nothing loaded yet
    ParticleSystem::load("<r><p key='k'/></r>");
    // The unclosed XML throws, yet the previously loaded "k" is already gone.
    EXPECT_THROW(ParticleSystem::load("<r><p key='k'/>"), pf::Failure);
    EXPECT_EQ(ParticleSystem::size(), 0u);
    EXPECT_FALSE(ParticleSystem::get("k", false).has_value());
    EXPECT_THROW(ParticleSystem::load("just text"), pf::Failure);
}

class FlameHolder : public ParticleFolder
{
protected:
    void SetUp() override
    {
        ParticleFolder::SetUp();
        // A fixed seed makes the emitters' random draws repeat from run to run.
        pf::sys::Random::seed(3);
        addPlist("one.plist", {{"maxParticles", real(20)},
                               {"particleLifespan", real(1)},
                               {"duration", real(-1)},
                               {"textureFileName", text("dot.png")}});
        addPlist("two.plist", {{"maxParticles", real(5)},
                               {"emitterType", integer(1)},
                               {"particleLifespan", real(1)},
                               {"textureFileName", text("wide.png")}});
        addPlist("bad.plist",
                 {{"maxParticles", real(5)}, {"emitterType", integer(3)}, {"textureFileName", text("dot.png")}});
    }

    // Writes the plist into the temporary root and registers it under Flame::PLIST_FOLDER plus the
    // name, so on() can be given the bare name.
    void addPlist(const std::string& name, const PlistEntries& entries)
    {
        const std::string file = root + "/" + name;
        pf::sys::Files::write(file, plist(entries));
        AssetManager::add(file, std::string(Flame::PLIST_FOLDER) + name);
    }
};

TEST_F(FlameHolder, OnShowsOneRunningEmitterAndOffRemovesIt)
{
    Flame flame;
    // off with nothing shown is a no-op and must not throw.
    flame.off();  // nothing shown: nothing happens
    EXPECT_EQ(flame.numChildren(), 0);

    flame.on("one.plist");
    const auto shown = flame.currentFlame();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(flame.numChildren(), 1);
    EXPECT_EQ(flame.getChildIndex(shown), 0);
    EXPECT_EQ(shown->x(), 0);
    EXPECT_EQ(shown->totalParticles, 20);
    EXPECT_EQ(shown->assetsPath, "assets/particles/");
    // The shown emitter is the only child, at x 0, carrying the plist's particle count and the
    // asset path, and it is listening.
    EXPECT_TRUE(shown->listening());

    flame.off();
    EXPECT_EQ(flame.numChildren(), 0);
    EXPECT_EQ(flame.currentFlame(), nullptr);
    // off removes the child, clears currentFlame, and stops the emitter listening.
    EXPECT_FALSE(shown->listening());
}

TEST_F(FlameHolder, OnWithoutOffLeavesTheOlderEmitterRunning)
{
    Flame flame;
    flame.on("one.plist");
    const auto first = flame.currentFlame();
    // A second on adds a second child without removing the first. off then removes only the
    // current one, and the first stays listening.
    flame.on("two.plist");
    EXPECT_EQ(flame.numChildren(), 2);
    EXPECT_EQ(flame.currentFlame()->emitterMode, ASParticleSystem::kCCParticleModeRadius);
    flame.off();
    EXPECT_EQ(flame.numChildren(), 1);
    EXPECT_EQ(flame.getChildAt(0), first);
    EXPECT_TRUE(first->listening());
}

TEST_F(FlameHolder, FailedOnKeepsWhatWasShown)
{
    Flame flame;
    flame.on("one.plist");
    const auto shown = flame.currentFlame();
    // Both a missing file and bad.plist throw without replacing the current flame or adding a
    // child.
    EXPECT_THROW(flame.on("missing.plist"), pf::Failure);
    EXPECT_THROW(flame.on("bad.plist"), pf::Failure);
    EXPECT_EQ(flame.currentFlame(), shown);
    EXPECT_EQ(flame.numChildren(), 1);
}

TEST_F(FlameHolder, GetParticlesystemTakesAFullAssetPath)
{
    Flame flame;
    // getParticlesystem takes the full asset path and builds an emitter without adding it as a
    // child. The width of 16 comes from wide.png.
    const auto emitter = flame.getParticlesystem("media/particles/plist/two.plist");
    EXPECT_EQ(emitter->particleBMD()->width(), 16);
    EXPECT_EQ(flame.numChildren(), 0);
}

TEST_F(Presets, PlainLookupFollowsTheApplicationsDefinition)
{
    // With no flag given, get follows App::HD, which is restored afterwards because it is global.
    ParticleSystem::load(threeChildren);
    const bool saved = App::HD;
    App::HD = true;
    const auto hd = ParticleSystem::get("flame");
    App::HD = false;
    const auto sd = ParticleSystem::get("flame");
    App::HD = saved;
    ASSERT_TRUE(hd.has_value() && sd.has_value());
    EXPECT_EQ(hd->file, "flameHD.plist");
    EXPECT_EQ(sd->file, "flame.plist");
}
