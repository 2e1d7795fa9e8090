/*
 * Round-trip tests of the Ogg Vorbis writer and reader. Tones at several rates and channel counts
 * are written, read back, and checked for rate, channel count, the exact number of samples, and
 * each channel's RMS within 3% of the sine's expected level. Other tests cover an empty signal and
 * the arguments and paths the writer refuses with a Failure.
 */
#include "MediaTestFiles.h"

#include "platform/media/OggReader.h"
#include "platform/media/OggWriter.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pf::media {
namespace {

using media_test::TempFolder;

struct RoundTripCase
{
    int rate;
    int channels;
    double seconds;
    // Names each case in gtest output by its channels and rate.
    friend void PrintTo(const RoundTripCase& c, std::ostream* os)
    {
        *os << c.channels << " channels at " << c.rate << " Hz";
    }
};

class OggRoundTripTest : public testing::TestWithParam<RoundTripCase>
{};

TEST_P(OggRoundTripTest, ReadGivesBackFormatLengthAndLevel)
{
    const RoundTripCase& c = GetParam();
    TempFolder folder;
    std::vector<double> peaks;
    for (int channel = 0; channel < c.channels; ++channel) {
        peaks.push_back(channel == 0 ? 0.5 : 0.25);  // tells the channels apart
    }
    const std::string path =
        media_test::writeOgg(folder.path("tone.ogg"), c.rate, c.channels, c.seconds, media_test::tone(peaks, c.rate));

    const Pcm pcm = readOggVorbis(path);

    EXPECT_EQ(pcm.rate, c.rate);
    EXPECT_EQ(pcm.channels, c.channels);
    // Rounded as writeOgg rounds, so lengths compare exactly; for example, 1.25 s at 48000 Hz is
    // 60000 frames, or 120000 samples in stereo.
    const auto frames = static_cast<std::size_t>(std::lround(c.seconds * c.rate));
    ASSERT_EQ(pcm.samples.size(), frames * static_cast<std::size_t>(c.channels));
    for (int channel = 0; channel < c.channels; ++channel) {
        double sum = 0;
        for (std::size_t f = 0; f < frames; ++f) {
            const double v = pcm.samples[f * static_cast<std::size_t>(c.channels) + static_cast<std::size_t>(channel)];
            sum += v * v;
        }
        const double expected = media_test::sineRms(peaks[static_cast<std::size_t>(channel)]);
        // The tolerance is relative, 3% of each channel's own level, so the 0.25 channel is held
        // as tightly as the 0.5 one.
        EXPECT_NEAR(std::sqrt(sum / static_cast<double>(frames)), expected, expected * 0.03) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, OggRoundTripTest,
                         testing::Values(RoundTripCase{44100, 2, 0.5}, RoundTripCase{22050, 1, 0.3},
                                         RoundTripCase{48000, 2, 1.25}));

TEST(OggWriterTest, EmptySignal_StillMakesAReadableFile)
{
    TempFolder folder;
    const std::string path = folder.path("empty.ogg");
    // No samples still give a file whose header keeps the channel count.
    writeOggVorbis(path, {}, 44100, 2);
    const Pcm pcm = readOggVorbis(path);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_TRUE(pcm.samples.empty());
}

TEST(OggWriterTest, RefusedFormatsAndUnwritablePaths_Throw)
{
    TempFolder folder;
    const std::vector<float> samples(100, 0.0F);
    // Zero channels and a zero rate are both refused.
    EXPECT_THROW(writeOggVorbis(folder.path("a.ogg"), samples, 44100, 0), Failure);
    EXPECT_THROW(writeOggVorbis(folder.path("b.ogg"), samples, 0, 2), Failure);
    const std::string unwritable = folder.path("no/such/folder/c.ogg");
    try {
        writeOggVorbis(unwritable, samples, 44100, 2);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        // The message is the fixed prefix followed directly by the path, with no space between
        // them.
        EXPECT_EQ(failure.text(), "Could not write:" + unwritable);
    }
}

}  // namespace
}  // namespace pf::media
