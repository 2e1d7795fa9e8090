/*
 * Plays Ogg tones through the mixer, with the output going to a file through the disk driver, and
 * checks what was written. The tests cover volume steps, panning, stopping, many channels at once,
 * loop counts, start offsets, reuse of a freed mixer channel, the live counts, and playing when no
 * device opens. In the fixture tests, each change is followed by settle(), whose mark starts a
 * kWindow-frame stretch. finish() reads the capture back, and rms measures the stretch.
 */
#include "DiskCapture.h"
#include "MediaTestFiles.h"

#include "platform/media/AudioDevice.h"
#include "platform/media/Sound.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pf::media {
namespace {

using media_test::DiskCapture;
using media_test::rms;
using media_test::sineRms;

constexpr int kLeft = 0;
constexpr int kRight = 1;
// Frames measured after each mark: 8192 frames, about 0.19 s at 44100 Hz.
constexpr std::size_t kWindow = 8192;
// A loop count of -1 repeats the sound until it is stopped.
constexpr int kForever = -1;

// Each test records what the mixer writes into a file of its own.
class PlaybackTest : public testing::Test
{
protected:
    std::string toneFile(const std::string& name, std::vector<double> peaks, double seconds)
    {
        // One channel per peak given.
        const auto channels = static_cast<int>(peaks.size());
        return media_test::writeOgg(folder_.path(name), 44100, channels, seconds, media_test::tone(std::move(peaks)));
    }

    media_test::TempFolder folder_;
    // Declared after folder_ so it is built from folder_'s path once the folder exists, and
    // destroyed before the folder is removed.
    DiskCapture capture_{folder_.path("written.raw")};
};

// A quiet stretch: every sample of both sides below this.
constexpr double kSilent = 1.0;

TEST_F(PlaybackTest, VolumeSteps_WrittenEnvelopeFollowsEachStep)
{
    const Sound sound(toneFile("tone.ogg", {0.5, 0.5}, 0.5));
    // Start 0 with endless loops: the half-second tone keeps going for however long the
    // measurements take.
    const auto channel = sound.play(0, kForever);
    ASSERT_NE(channel, nullptr);
    const std::vector<double> volumes{1.0, 0.8, 0.6, 0.4, 0.2, 0.05, 0.0};
    std::vector<std::size_t> marks;
    for (const double volume : volumes) {
        channel->setVolume(volume);
        EXPECT_DOUBLE_EQ(channel->volume(), volume);
        // Settling after each change keeps the stretch clear of the buffer mixed at the old
        // volume.
        marks.push_back(capture_.settle(kWindow));
    }
    const auto written = capture_.finish();

    const double full = sineRms(0.5);
    // Starting at twice the full level lets the first step's comparison pass; each later left
    // level must then fall below the one before.
    double before = 2 * full;
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        for (const int side : {kLeft, kRight}) {
            const double level = rms(written, side, marks[i], marks[i] + kWindow);
            EXPECT_NEAR(level, full * volumes[i], full * 0.03) << "volume " << volumes[i] << " side " << side;
            if (side == kLeft) {
                EXPECT_LT(level, before) << "volume " << volumes[i];
                before = level;
            }
        }
    }
    // The last volume is 0, so its stretch must be silent.
    EXPECT_LT(rms(written, kLeft, marks.back(), marks.back() + kWindow), kSilent);
}

TEST_F(PlaybackTest, TwoSoundsPannedApart_EachSideCarriesItsOwn)
{
    const Sound loud(toneFile("loud.ogg", {0.5}, 0.5));
    const Sound soft(toneFile("soft.ogg", {0.25}, 0.5));
    // Loud is panned fully left and soft fully right, so each side first carries one tone only.
    const auto left = loud.play(0, kForever, {1.0, -1.0});
    const auto right = soft.play(0, kForever, {1.0, 1.0});
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const std::size_t together = capture_.settle(kWindow);
    right->setPan(0.0);
    const std::size_t rightCentred = capture_.settle(kWindow);
    left->stop();
    const std::size_t leftStopped = capture_.settle(kWindow);
    const auto written = capture_.finish();

    EXPECT_NEAR(rms(written, kLeft, together, together + kWindow), sineRms(0.5), sineRms(0.5) * 0.03);
    EXPECT_NEAR(rms(written, kRight, together, together + kWindow), sineRms(0.25), sineRms(0.25) * 0.03);
    // Both tones are in phase on the left once the soft one is centred.
    EXPECT_NEAR(rms(written, kLeft, rightCentred, rightCentred + kWindow), sineRms(0.75), sineRms(0.75) * 0.05);
    // With the loud tone stopped, only the centred soft tone remains, at the same level on both
    // sides.
    EXPECT_NEAR(rms(written, kLeft, leftStopped, leftStopped + kWindow), sineRms(0.25), sineRms(0.25) * 0.03);
    EXPECT_NEAR(rms(written, kRight, leftStopped, leftStopped + kWindow), sineRms(0.25), sineRms(0.25) * 0.03);
}

TEST_F(PlaybackTest, Stop_EndsTheWritingAndThePlaying)
{
    const Sound sound(toneFile("tone.ogg", {0.5, 0.5}, 0.5));
    const auto channel = sound.play(0, kForever);
    ASSERT_NE(channel, nullptr);
    const std::size_t playing = capture_.settle(kWindow);
    EXPECT_TRUE(channel->playing());
    channel->stop();
    EXPECT_FALSE(channel->playing());
    // Four windows after the stop must all be quiet.
    const std::size_t stopped = capture_.settle(4 * kWindow);
    const auto written = capture_.finish();

    EXPECT_GT(rms(written, kLeft, playing, playing + kWindow), sineRms(0.5) * 0.9);
    const std::size_t end = written.size() / 2;
    // The capture must reach past the last of those windows, or the silence check would cover too
    // little.
    ASSERT_GE(end, stopped + 4 * kWindow);
    EXPECT_LT(rms(written, kLeft, stopped, end), kSilent);
    EXPECT_LT(rms(written, kRight, stopped, end), kSilent);
}

TEST_F(PlaybackTest, ManySoundsAtOnce_EachGetsAChannel)
{
    // Peaks of 0.01 keep forty tones together at most 0.4 of full scale, so they cannot clip.
    const Sound sound(toneFile("tone.ogg", {0.01, 0.01}, 0.5));
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < 40; ++i) {
        channels.push_back(sound.play(0, kForever));
        ASSERT_NE(channels.back(), nullptr) << "play " << i;
    }
    const std::size_t all = capture_.settle(kWindow);
    for (const auto& channel : channels) {
        EXPECT_TRUE(channel->playing());
    }
    for (const auto& channel : channels) {
        channel->stop();
    }
    const std::size_t none = capture_.settle(kWindow);
    const auto written = capture_.finish();

    // Forty tones together are far louder than one, whatever their phases.
    EXPECT_GT(rms(written, kLeft, all, all + kWindow), sineRms(0.01) * 4);
    EXPECT_LT(rms(written, kLeft, none, none + kWindow), kSilent);
}

struct LoopCase
{
    int loops;
    int plays;
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.loops << " loops"; }
};

// Each loop adds one play, so `plays` is loops + 1.
class PlaybackLoopTest : public PlaybackTest, public testing::WithParamInterface<LoopCase>
{};

// The first and one past the last frame louder than a threshold on the left.
std::pair<std::size_t, std::size_t> audibleSpan(const std::vector<std::int16_t>& written)
{
    // A 0.5 peak sine reaches about 16383, far above this; samples near its zero crossings fall
    // under it, which leaves a few frames of slack at each end of the span.
    constexpr int kAudible = 1000;
    std::size_t first = written.size();
    std::size_t last = 0;
    for (std::size_t f = 0; 2 * f < written.size(); ++f) {
        if (std::abs(written[2 * f]) > kAudible) {
            first = std::min(first, f);
            last = f + 1;
        }
    }
    return {first, last};
}

TEST_P(PlaybackLoopTest, PlaysOnceMoreForEachLoop)
{
    const Sound sound(toneFile("short.ogg", {0.5, 0.5}, 0.1));
    const auto channel = sound.play(0, GetParam().loops);
    ASSERT_NE(channel, nullptr);
    // 0.1 s at 44100 Hz.
    const std::size_t soundFrames = 4410;
    // Waits for two sound lengths beyond the expected plays, so the last play has ended with time
    // to spare.
    ASSERT_TRUE(capture_.waitFor(capture_.written() + static_cast<std::size_t>(GetParam().plays + 2) * soundFrames));
    EXPECT_FALSE(channel->playing());
    const auto [first, last] = audibleSpan(capture_.finish());

    ASSERT_LT(first, last);
    // For example, 3 loops give 4 plays, a span of about 17640 frames, within 50.
    EXPECT_NEAR(static_cast<double>(last - first), static_cast<double>(GetParam().plays * soundFrames), 50.0);
}

INSTANTIATE_TEST_SUITE_P(Counts, PlaybackLoopTest, testing::Values(LoopCase{0, 1}, LoopCase{1, 2}, LoopCase{3, 4}));

TEST_F(PlaybackTest, StartTime_PlaysFromThatPoint)
{
    // Left for the first quarter second, right for the second.
    const std::string path =
        media_test::writeOgg(folder_.path("halves.ogg"), 44100, 2, 0.5, [](std::size_t frame, int channel) {
            // 11025 frames is a quarter second at 44100 Hz.
            const bool secondHalf = frame >= 11025;
            // The tone plays on the left in the first half and on the right in the second; the
            // other side is 0.
            return (channel == kRight) == secondHalf ? media_test::tone({0.5})(frame, 0) : 0.0F;
        });
    const Sound sound(path);
    // Starts of 500 and 10000, at or past the half-second length, give no channel.
    EXPECT_EQ(sound.play(500), nullptr);
    EXPECT_EQ(sound.play(10000), nullptr);
    const auto channel = sound.play(250);
    ASSERT_NE(channel, nullptr);
    // Three quarter-seconds of frames: more than the remaining second half lasts.
    ASSERT_TRUE(capture_.waitFor(capture_.written() + 3 * 11025));
    const auto written = capture_.finish();

    const std::size_t end = written.size() / 2;
    // Over the whole capture, the left side stays near silence and the right carries the tone, so
    // playback began in the second half.
    EXPECT_LT(rms(written, kLeft, 0, end), 30.0);
    EXPECT_GT(rms(written, kRight, 0, end), 100.0);
}

TEST_F(PlaybackTest, EndedChannel_NoLongerSteersItsMixerChannel)
{
    const Sound blip(toneFile("blip.ogg", {0.5, 0.5}, 0.05));
    const Sound tone(toneFile("tone.ogg", {0.5, 0.5}, 0.5));
    const auto ended = blip.play();
    ASSERT_NE(ended, nullptr);
    // The blip is 2205 frames; waiting four times that plus kSettle lets it end.
    ASSERT_TRUE(capture_.waitFor(capture_.written() + 4 * 2205 + DiskCapture::kSettle));
    ASSERT_FALSE(ended->playing());

    // The freed mixer channel goes to the next sound.
    const auto current = tone.play(0, kForever);
    ASSERT_NE(current, nullptr);
    // Calls on the ended channel must leave alone the mixer channel the new tone now uses, so the
    // tone keeps its full level.
    ended->setVolume(0.0);
    ended->stop();
    EXPECT_TRUE(current->playing());
    EXPECT_DOUBLE_EQ(ended->volume(), 0.0);
    const std::size_t after = capture_.settle(kWindow);
    const auto written = capture_.finish();

    EXPECT_NEAR(rms(written, kLeft, after, after + kWindow), sineRms(0.5), sineRms(0.5) * 0.03);
}

// An endless voice counts while it plays, even when nobody holds its channel any more:
// that is the theme a leak leaves behind.
TEST_F(PlaybackTest, LoopingVoicesAndLiveChannels_Counted)
{
    const Sound tone(toneFile("tone.ogg", {0.01, 0.01}, 0.5));
    const Sound blip(toneFile("blip.ogg", {0.01, 0.01}, 0.05));
    // Counts are compared against this starting value, so channels alive from elsewhere do not
    // matter.
    const auto channelsBefore = SoundChannel::liveCount();
    ASSERT_EQ(AudioDevice::loopingVoices(), 0);
    auto kept = tone.play(0, kForever);
    auto dropped = tone.play(0, kForever);
    auto once = blip.play(0, 2);
    ASSERT_TRUE(kept && dropped && once);
    // Only the two endless plays count as looping; the blip with 2 loops does not.
    EXPECT_EQ(AudioDevice::loopingVoices(), 2);
    EXPECT_EQ(SoundChannel::liveCount(), channelsBefore + 3);

    // Dropping the last handle lowers the live count, but the voice itself keeps looping.
    dropped.reset();
    EXPECT_EQ(SoundChannel::liveCount(), channelsBefore + 2);
    EXPECT_EQ(AudioDevice::loopingVoices(), 2);
    kept->stop();
    EXPECT_EQ(AudioDevice::loopingVoices(), 1);
    // Closing the device ends every looping voice, including the one that has no handle left.
    AudioDevice::close();
    EXPECT_EQ(AudioDevice::loopingVoices(), 0);
    kept.reset();
    once.reset();
    EXPECT_EQ(SoundChannel::liveCount(), channelsBefore);
}

TEST(PlaybackWithoutDeviceTest, SoundsLoadButPlayGivesNothing)
{
    media_test::TempFolder folder;
    const std::string path = media_test::writeOgg(folder.path("tone.ogg"), 44100, 2, 0.1, media_test::tone({0.5, 0.5}));
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = driver != nullptr ? driver : "";
    // Closing first makes the next play open the device afresh, under the unknown driver.
    AudioDevice::close();
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);

    const Sound sound(path, true);
    // Stdout is captured around both plays to count what they print.
    testing::internal::CaptureStdout();
    const auto first = sound.play();
    const auto second = sound.play();
    const std::string printed = testing::internal::GetCapturedStdout();

    AudioDevice::close();
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    // One line for the failed opening, not one per play.
    EXPECT_NE(printed.find("AudioDevice:"), std::string::npos) << printed;
    // The only newline is the last character: exactly one line was printed.
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
}

}  // namespace
}  // namespace pf::media
