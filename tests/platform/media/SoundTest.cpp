/*
 * Checks that a Sound fails to load bad files and that AudioDevice::convert turns Pcm into the
 * device's sample layout. Each BadFileCase builds its file, or leaves it out, in a fresh
 * TempFolder and returns the path. The parameterized test hands that path to the Sound constructor
 * with isMusic false and then true. Both times it expects a Failure whose text names the path. The
 * convert tests check resampling, channel copying, untouched device-format input and a null result
 * for layouts that cannot be played.
 */
#include "MediaTestFiles.h"

#include "platform/media/AudioDevice.h"
#include "platform/media/Sound.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace pf::media {
namespace {

using media_test::TempFolder;

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file closed before the caller uses it; an empty string gives a zero-length file.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Streaming the whole buffer copies every byte, zero bytes included, which the truncated case
    // needs because it slices binary data.
    bytes << in.rdbuf();
    return bytes.str();
}

struct BadFileCase
{
    const char* name;
    // Makes the file (or not) and returns its path.
    std::function<std::string(const TempFolder&)> make;
    // Lets gtest print the case by its name in failure messages.
    friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }
};

class SoundLoadFailureTest : public testing::TestWithParam<BadFileCase>
{};

TEST_P(SoundLoadFailureTest, ThrowsCouldNotLoadWithThePath)
{
    TempFolder folder;
    const std::string path = GetParam().make(folder);
    for (const bool isMusic : {false, true}) {
        try {
            Sound sound(path, isMusic);
            // Reached only when construction did not throw, which counts as a failure of the test.
            ADD_FAILURE() << "loaded " << path;
        } catch (const Failure& failure) {
            // The expected text has no space between the colon and the path.
            EXPECT_EQ(failure.text(), "Could not load:" + path);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SoundLoadFailureTest,
                         testing::Values(BadFileCase{"Missing",
                                                     [](const TempFolder& f) { return f.path("missing.ogg"); }},
                                         BadFileCase{"Empty",
                                                     [](const TempFolder& f) {
                                                         writeBytes(f.path("empty.ogg"), "");
                                                         return f.path("empty.ogg");
                                                     }},
                                         BadFileCase{"Text",
                                                     [](const TempFolder& f) {
                                                         writeBytes(f.path("text.ogg"), "This is not a sound.\n");
                                                         return f.path("text.ogg");
                                                     }},
                                         BadFileCase{"Truncated",
                                                     [](const TempFolder& f) {
                                                         // A valid two-channel file at 44100 Hz lasting 0.2
                                                         // seconds; only its first 120 bytes are kept, so the
                                                         // reader sees a real start with the rest cut off.
                                                         const std::string whole =
                                                             media_test::writeOgg(f.path("whole.ogg"), 44100, 2, 0.2,
                                                                                  media_test::tone({0.5, 0.5}));
                                                         writeBytes(f.path("cut.ogg"), readBytes(whole).substr(0, 120));
                                                         return f.path("cut.ogg");
                                                     }},
                                         BadFileCase{"Folder", [](const TempFolder& f) { return f.path(""); }}),
                         [](const testing::TestParamInfo<BadFileCase>& test) { return std::string(test.param.name); });

TEST(SoundConvertTest, MonoAtHalfRate_BecomesStereoAtDeviceRate)
{
    // One second of mono at 22050 Hz, a sawtooth running from -1000 to 999 that repeats every 2000
    // samples.
    Pcm pcm{22050, 1, {}};
    for (int i = 0; i < 22050; ++i) {
        pcm.samples.push_back(static_cast<std::int16_t>(i % 2000 - 1000));
    }
    const auto converted = AudioDevice::convert(pcm);
    ASSERT_NE(converted, nullptr);
    // The result is interleaved stereo, two samples per frame.
    const std::size_t frames = converted->size() / 2;
    // One second at the device rate is about 44100 frames, with a tolerance of 64 frames.
    EXPECT_NEAR(static_cast<double>(frames), 44100.0, 64.0);
    for (std::size_t f = 0; f < frames; ++f) {
        // The single channel is copied to both sides, so left and right match in every frame.
        ASSERT_EQ((*converted)[2 * f], (*converted)[2 * f + 1]) << "frame " << f;
    }
}

TEST(SoundConvertTest, DeviceFormat_IsKeptAsItIs)
{
    // Input already at kRate and kChannels must come back sample for sample.
    Pcm pcm{AudioDevice::kRate, AudioDevice::kChannels, {1, -2, 3, -4, 5, -6}};
    const auto converted = AudioDevice::convert(pcm);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(*converted, pcm.samples);
}

TEST(SoundConvertTest, ImpossibleLayouts_GiveNothing)
{
    // A zero rate, zero channels and 300 channels each give a null pointer rather than a buffer.
    EXPECT_EQ(AudioDevice::convert(Pcm{0, 2, {0, 0}}), nullptr);
    EXPECT_EQ(AudioDevice::convert(Pcm{44100, 0, {}}), nullptr);
    EXPECT_EQ(AudioDevice::convert(Pcm{44100, 300, {}}), nullptr);
}

}  // namespace
}  // namespace pf::media
