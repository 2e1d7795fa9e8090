/*
 * Checks services that every screen inherits from AppState, run on a plain probe screen started
 * after an English language and a reset save. The areas covered are rebuilding key shortcuts from
 * the player's keys, volume steps that are saved immediately, raw asset bytes, and particle
 * emitters built from property lists. Shortcuts are read back as lists of key codes per action
 * through Key::shortcuts.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "AppFixture.h"
#include "FixtureAssets.h"
#include "ProbeScreens.h"
#include "app/SharedObject.h"
#include "platform/sys/ByteArray.h"

namespace {

class ScreenServices : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The language loads before Save::reset because reset takes its default keys from the
        // language.
        Language::load({{"en", "title=Ombrelune\n"}});
        Save::reset();
        start(PlainScreen::create);
    }
    AppState& screen() { return *app->state; }
    // at throws for an action with no binding, so a missing action fails the test rather than
    // comparing as empty.
    static std::vector<std::int32_t> codesOf(const std::string& action) { return Key::shortcuts()->at(action); }
};

TEST_F(ScreenServices, UpdateKeysBindsArrowsWithThePlayersKeys)
{
    SaveSettings& settings = Save::slot().settings;
    settings.key_up = 'z';
    settings.key_down = 115;
    settings.key_left = 'q';
    settings.key_right = 100;
    screen().updateKeys();
    // Each arrow action holds the fixed arrow code first, then the player's own key.
    EXPECT_EQ(codesOf(Key::nameOfKey(Key::UP)), (std::vector<std::int32_t>{38, 'z'}));
    EXPECT_EQ(codesOf(Key::nameOfKey(Key::DOWN)), (std::vector<std::int32_t>{40, 115}));
    EXPECT_EQ(codesOf(Key::nameOfKey(Key::LEFT)), (std::vector<std::int32_t>{37, 'q'}));
    EXPECT_EQ(codesOf(Key::nameOfKey(Key::RIGHT)), (std::vector<std::int32_t>{39, 100}));
    // next joins the right list then the down list, and previous joins left then up.
    EXPECT_EQ(codesOf("next"), (std::vector<std::int32_t>{39, 100, 40, 115}));
    EXPECT_EQ(codesOf("previous"), (std::vector<std::int32_t>{37, 'q', 38, 'z'}));
    EXPECT_EQ(codesOf("activate"), (std::vector<std::int32_t>{32, 13}));
    EXPECT_EQ(codesOf("skipIntro"), (std::vector<std::int32_t>{32, 13, 27}));
    // 100 is the player's right key, so it counts as next.
    EXPECT_TRUE(Key::is("next", 100));
}

TEST_F(ScreenServices, UpdateKeysTwiceReplacesTheOldBindings)
{
    screen().updateKeys();
    Save::slot().settings.key_right = 'l';
    screen().updateKeys();
    // Only the new right key appears, with 's' as the reset slot's down key; the old binding is
    // replaced, not appended to.
    EXPECT_EQ(codesOf("next"), (std::vector<std::int32_t>{39, 'l', 40, 's'}));
    EXPECT_EQ(codesOf(Key::nameOfKey(Key::RIGHT)), (std::vector<std::int32_t>{39, 'l'}));
}

TEST_F(ScreenServices, ArrowActionsFollowTheLanguagesKeyNames)
{
    // The language entries name the arrow actions; the slot still holds the reset keys, so up
    // pairs its arrow code with 'w'.
    Language::load({{"en", "&=up\n(=down\n%=left\n'=right\n"}});
    screen().updateKeys();
    EXPECT_EQ(codesOf("up"), (std::vector<std::int32_t>{38, 'w'}));
    EXPECT_EQ(codesOf("next"), (std::vector<std::int32_t>{39, 'd', 40, 's'}));
}

struct VolumeCase
{
    const char* name;
    double before;
    bool louder;
    double after;
};

void PrintTo(const VolumeCase& c, std::ostream* out)
{
    *out << c.name;
}

class VolumeSteps : public ScreenServices, public ::testing::WithParamInterface<VolumeCase>
{};

TEST_P(VolumeSteps, AreSavedAtOnce)
{
    const VolumeCase& c = GetParam();
    // Both volumes start equal, so one step must move them together.
    Sound::init(c.before, c.before, true);
    const std::string file = SharedObject::getFilePath(Save::name);
    // Setup's reset did not write, so the file can only come from the volume step.
    ASSERT_FALSE(std::filesystem::exists(file));
    if (c.louder)
        screen().soundUp();
    else
        screen().soundDown();
    EXPECT_DOUBLE_EQ(Sound::currentMusicVolume, c.after);
    EXPECT_DOUBLE_EQ(Sound::currentSoundVolume, c.after);
    ASSERT_TRUE(std::filesystem::exists(file));
    // Reloading from disk shows the new volumes were written, not merely set in memory.
    Save::resetState();
    Save::load();
    EXPECT_DOUBLE_EQ(Save::slot().settings.vol_music, c.after);
    EXPECT_DOUBLE_EQ(Save::slot().settings.vol_sound, c.after);
}

// Steps are 0.01 within 0 to 0.25: 0.245 up stops at 0.25 rather than 0.255, and 0.005 down stops
// at 0 rather than going below.
INSTANTIATE_TEST_SUITE_P(
    Steps, VolumeSteps,
    ::testing::Values(VolumeCase{"AtCeiling", 0.25, true, 0.25}, VolumeCase{"NearCeiling", 0.245, true, 0.25},
                      VolumeCase{"Up", 0.1, true, 0.11}, VolumeCase{"Down", 0.1, false, 0.09},
                      VolumeCase{"AtFloor", 0.0, false, 0.0}, VolumeCase{"NearFloor", 0.005, false, 0.0}),
    [](const ::testing::TestParamInfo<VolumeCase>& param) { return std::string(param.param.name); });

TEST_F(ScreenServices, GetBitmapDataGivesTheRawBytes)
{
    fixture::writeText(root + "/raw.png", "not decoded");
    fixture::addAssets({{"media/gfx/ui/raw.png", root + "/raw.png"}});
    // The path is given below media/gfx, and the bytes come back undecoded, equal to what
    // AssetManager holds.
    const auto bytes = screen().getBitmapData("ui/raw.png");
    EXPECT_EQ(bytes, AssetManager::get("media/gfx/ui/raw.png"));
    EXPECT_EQ(std::string(bytes->b.begin(), bytes->b.end()), "not decoded");
}

TEST_F(ScreenServices, GetParticlesystemMakesAnEmitterFromThePropertyList)
{
    fixture::writeText(root + "/fire.plist", "<plist/>");
    fixture::addAssets({{"media/particles/plist/fire.plist", root + "/fire.plist"}});
    // Before a maker is installed the call throws pf::Failure.
    EXPECT_THROW(screen().getParticlesystem("media/particles/plist/fire.plist"), pf::Failure);
    static std::string received;
    // The maker receives the raw property list text; the static string lets the lambda record it
    // without capturing anything.
    AppState::emitterMaker = [](std::string_view text) {
        received = std::string(text);
        return std::make_shared<pf::display::Sprite>();
    };
    EXPECT_NE(screen().getParticlesystem("media/particles/plist/fire.plist"), nullptr);
    EXPECT_EQ(received, "<plist/>");
}

}  // namespace
