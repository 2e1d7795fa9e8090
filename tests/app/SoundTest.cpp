/*
 * Tests for the Sound module. Each test runs in a temporary home on a fake clock, with SDL's dummy
 * audio driver. SetUp writes a short Ogg tone for every effect and theme name used, then starts
 * Sound with music volume 0.1 and effect volume 0.05. Tests call play, playTheme, the fades and
 * the volume steps, advancing the fake clock so tweens run. They then inspect the returned
 * channels, currentTheme, the two current volumes and soundBank. SetUp and TearDown both close the
 * audio device and reset Sound's static state, so no channel or cached sound carries from one test
 * to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "FixtureAssets.h"
#include "TempHome.h"
#include "app/Sound.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/OggWriter.h"
#include "platform/media/SoundChannel.h"
#include "platform/tween/Actuate.h"
#include "tests/support/FakeClockFixture.h"

namespace {

using Channel = std::shared_ptr<pf::media::SoundChannel>;

class SoundTest : public FakeClockFixture<TempHome>
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first because it creates the run folder that the tones and
        // linked assets are written into.
        FakeClockFixture::SetUp();
        // Sounds play on SDL's silent driver, so the tests need no sound card.
        if (const char* driver = std::getenv("SDL_AUDIODRIVER"))
            savedDriver = driver;
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Any device and Sound state left by an earlier test are dropped before this test's files
        // and init.
        pf::media::AudioDevice::close();
        Sound::resetState();
        fixture::linkAssets(run);
        for (const char* name : {"menu", "lose", "ShowMask"})
            writeTone(run + "/assets/sounds/" + name + ".ogg");
        for (const char* name : {"main", "space_kanun", "menu"})
            writeTone(run + "/assets/music/" + name + ".ogg");
        // These volumes are the baseline every test starts from: 0.1 for music and 0.05 for
        // effects.
        Sound::init(0.1, 0.05);
    }
    void TearDown() override
    {
        // Same steps as SetUp in reverse order, then the caller's SDL_AUDIODRIVER comes back or is
        // removed.
        Sound::resetState();
        pf::media::AudioDevice::close();
        if (savedDriver)
            ::setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
        FakeClockFixture::TearDown();
    }

    // Empty when SDL_AUDIODRIVER was unset, so TearDown unsets it instead of leaving "dummy"
    // behind.
    std::optional<std::string> savedDriver;

    // Writes 4410 stereo frames at 44100 Hz, a tenth of a second, at amplitude 0.3. The integer
    // division i / 2 gives both samples of a frame the same value: i = 0 and 1 use step 0, i = 2
    // and 3 use step 1.
    static void writeTone(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::vector<float> samples(2 * 4410);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.3f * static_cast<float>(std::sin(static_cast<double>(i / 2) * 0.06));
        pf::media::writeOggVorbis(path, samples, 44100, 2);
    }
};

TEST_F(SoundTest, MutedGameLoadsAndPlaysNothing)
{
    // Re-initialising with the third argument true mutes the game, so every call below does
    // nothing and no file is loaded into soundBank.
    Sound::init(0.1, 0.05, true);
    EXPECT_EQ(Sound::play("menu"), nullptr);
    Sound::playTheme("main");
    EXPECT_FALSE(Sound::isPlayinTheme());
    Sound::fadeInTheme();
    Sound::fadeOutTheme(true);
    Sound::up();
    EXPECT_TRUE(Sound::soundBank.empty());
}

TEST_F(SoundTest, SilentUntilInit)
{
    // Undoes SetUp's init, showing that play returns null until init has run.
    Sound::resetState();
    EXPECT_EQ(Sound::play("menu"), nullptr);
}

// given is passed to play, music selects the music folder and volume, and played is the channel
// volume expected back.
struct VolumeCase
{
    const char* name;
    double given;
    bool music;
    double played;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlayVolume : public SoundTest, public ::testing::WithParamInterface<VolumeCase>
{};

// Zero is kept as silence, but any negative volume falls back to the current volume. For -0.5 or
// -1 that is 0.05 for an effect, and 0.1 when music is true.
TEST_P(PlayVolume, ZeroIsAVolumeNegativeIsTheCurrentOne)
{
    const VolumeCase& c = GetParam();
    const Channel channel = Sound::play("menu", c.given, 0, c.music);
    ASSERT_NE(channel, nullptr);
    EXPECT_DOUBLE_EQ(channel->volume(), c.played);
    EXPECT_DOUBLE_EQ(channel->pan(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Volumes, PlayVolume,
                         ::testing::Values(VolumeCase{"Zero", 0.0, false, 0.0}, VolumeCase{"Given", 0.7, false, 0.7},
                                           VolumeCase{"NegativeEffect", -0.5, false, 0.05},
                                           VolumeCase{"DefaultEffect", -1.0, false, 0.05},
                                           VolumeCase{"DefaultMusic", -1.0, true, 0.1}),
                         [](const ::testing::TestParamInfo<VolumeCase>& param) {
                             return std::string(param.param.name);
                         });

// An explicit theme volume is capped: 0.4 is played at 0.25. The default music volume is not
// capped: after init(0.3, ...), a theme with no volume plays at 0.3.
TEST_F(SoundTest, ThemeVolumeIsCutAtTheCeilingOnlyWhenGiven)
{
    Sound::playTheme("main", 0.4);
    ASSERT_TRUE(Sound::isPlayinTheme());
    EXPECT_DOUBLE_EQ(Sound::currentTheme->volume(), 0.25);
    Sound::init(0.3, 0.05);
    Sound::playTheme("space_kanun");
    EXPECT_DOUBLE_EQ(Sound::currentTheme->volume(), 0.3);
}

// The cache key is the relative path, so one name in the sounds and music folders makes two
// entries. Deleting the file afterwards does not stop playback, because the cached sound is
// reused.
TEST_F(SoundTest, SoundsAreLoadedOnceByRelativePath)
{
    ASSERT_NE(Sound::play("menu"), nullptr);
    ASSERT_NE(Sound::play("menu", -1, 0, true), nullptr);
    EXPECT_EQ(Sound::soundBank.size(), 2u);
    EXPECT_EQ(Sound::soundBank.count("assets/sounds/menu.ogg"), 1u);
    EXPECT_EQ(Sound::soundBank.count("assets/music/menu.ogg"), 1u);
    std::filesystem::remove(run + "/assets/sounds/menu.ogg");
    EXPECT_NE(Sound::play("menu"), nullptr);
}

// Each named effect maps to its own file name, case included (showmask loads ShowMask.ogg).
TEST_F(SoundTest, NamedEffectsPlayTheirFiles)
{
    Sound::showmask();
    Sound::lose();
    Sound::menu();
    EXPECT_EQ(Sound::soundBank.count("assets/sounds/ShowMask.ogg"), 1u);
    EXPECT_EQ(Sound::soundBank.count("assets/sounds/lose.ogg"), 1u);
    EXPECT_EQ(Sound::soundBank.count("assets/sounds/menu.ogg"), 1u);
}

// A missing file yields two printed lines, matched here exactly, and no cache entry. Because the
// failure is not cached, writing the file later lets the next play load it.
TEST_F(SoundTest, SoundThatCannotBeLoadedIsTracedAndLeftOut)
{
    std::filesystem::remove(run + "/assets/sounds/lose.ogg");
    ::testing::internal::CaptureStdout();
    Sound::lose();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Sound:158: Could not load:" + run +
                       "/assets/assets/sounds/lose.ogg\n"
                       "Sound:159: SOUND assets/sounds/lose.oggFAILED TO PLAY\n");
    EXPECT_EQ(Sound::soundBank.count("assets/sounds/lose.ogg"), 0u);
    // Once the file is there, the next play finds it.
    writeTone(run + "/assets/sounds/lose.ogg");
    EXPECT_NE(Sound::play("lose"), nullptr);
}

// Starting a new theme stops the previous channel at once, without a fade.
TEST_F(SoundTest, NewThemeStopsTheOneItReplaces)
{
    Sound::playTheme("main");
    const Channel old = Sound::currentTheme;
    ASSERT_TRUE(old && old->playing());
    Sound::playTheme("space_kanun");
    EXPECT_FALSE(old->playing());
    EXPECT_TRUE(Sound::currentTheme->playing());
}

// Forgetting the theme clears currentTheme immediately, while its channel keeps playing as it
// fades. Halfway, the volume is already below 0.1; after 1.1 s it is zero and the channel has
// stopped.
TEST_F(SoundTest, ForgottenThemeFadesThenStops)
{
    Sound::playTheme("main");
    const Channel old = Sound::currentTheme;
    Sound::fadeOutTheme(true, 1.0, 0.5);
    EXPECT_FALSE(Sound::isPlayinTheme());
    advance(0.5);
    EXPECT_TRUE(old->playing());
    EXPECT_LT(old->volume(), 0.1);
    EXPECT_DOUBLE_EQ(old->pan(), 0.0);
    advance(0.6);
    EXPECT_DOUBLE_EQ(old->volume(), 0.0);
    EXPECT_FALSE(old->playing());
}

// Without the forget flag, the theme reaches volume zero but keeps playing. The fade in below is
// still silent at 0.5 s and back at the music volume 0.1 by 2.1 s.
TEST_F(SoundTest, FadeOutThatKeepsTheThemeDoesNotStopIt)
{
    Sound::playTheme("main");
    Sound::fadeOutTheme();
    advance(2.5);
    EXPECT_TRUE(Sound::currentTheme->playing());
    EXPECT_DOUBLE_EQ(Sound::currentTheme->volume(), 0.0);
    Sound::fadeInTheme(1.0, 0.5, 1.0);
    advance(0.5);
    EXPECT_DOUBLE_EQ(Sound::currentTheme->volume(), 0.0);
    advance(1.6);
    EXPECT_DOUBLE_EQ(Sound::currentTheme->volume(), 0.1);
}

// removeTheme only clears currentTheme; the fade already running still stops the channel when it
// ends.
TEST_F(SoundTest, ThemeRemovedDuringAFadeStopsWhenTheFadeEnds)
{
    Sound::playTheme("main");
    const Channel theme = Sound::currentTheme;
    Sound::fadeTheme(0.0, 1.0);
    Sound::removeTheme();
    EXPECT_FALSE(Sound::isPlayinTheme());
    advance(1.1);
    EXPECT_FALSE(theme->playing());
}

// The fade is started inside an owner scope, yet stopOwnedBy for that owner does not cancel it.
// The theme therefore still rises from 0 to 0.1.
TEST_F(SoundTest, FadesOutliveTheScreenThatStartedThem)
{
    int screen = 0;
    Sound::playTheme("main", 0.0);
    {
        const pf::tween::Actuate::OwnerScope scope(&screen);
        Sound::fadeInTheme(1.0, 0.5, 0.0);
    }
    pf::tween::Actuate::stopOwnedBy(&screen);
    advance(1.1);
    EXPECT_DOUBLE_EQ(Sound::currentTheme->volume(), 0.1);
}

// up and down step each volume by 0.01, clamped between 0 and 0.25. Music 0.245 + 0.01 clamps to
// 0.25 and effects go 0.1 to 0.11. Music 0.005 - 0.01 clamps to 0 and effects go 0.02 to 0.01. The
// theme reaches the new music volume within 0.11 s and keeps playing even at zero.
TEST_F(SoundTest, UpAndDownMoveBothVolumesEachClampedAndTheThemeFollows)
{
    Sound::init(0.245, 0.1);
    Sound::playTheme("main");
    Sound::up();
    EXPECT_DOUBLE_EQ(Sound::currentMusicVolume, 0.25);
    EXPECT_DOUBLE_EQ(Sound::currentSoundVolume, 0.11);
    advance(0.11);
    EXPECT_DOUBLE_EQ(Sound::currentTheme->volume(), 0.25);

    Sound::init(0.005, 0.02);
    Sound::down();
    EXPECT_DOUBLE_EQ(Sound::currentMusicVolume, 0.0);
    EXPECT_DOUBLE_EQ(Sound::currentSoundVolume, 0.01);
    advance(0.11);
    EXPECT_DOUBLE_EQ(Sound::currentTheme->volume(), 0.0);
    EXPECT_TRUE(Sound::currentTheme->playing());
}

TEST_F(SoundTest, SetSoundVolumeChangesEffectsOnly)
{
    // Only the effect volume changes; music stays at 0.1 and new effects play at 0.2.
    Sound::setSoundVolume(0.2);
    EXPECT_DOUBLE_EQ(Sound::currentSoundVolume, 0.2);
    EXPECT_DOUBLE_EQ(Sound::currentMusicVolume, 0.1);
    EXPECT_DOUBLE_EQ(Sound::play("menu")->volume(), 0.2);
}

TEST_F(SoundTest, InfiniteLoopIsNotKeptAsTheTheme)
{
    // The loop plays at the music volume but is not stored as currentTheme, so theme calls do not
    // reach it.
    const Channel loop = Sound::infiniteLoop("main");
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(Sound::isPlayinTheme());
    EXPECT_DOUBLE_EQ(loop->volume(), 0.1);
}

}  // namespace
