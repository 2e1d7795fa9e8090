// The synth's loudness meter against the reference tones that broadcast meters are checked with.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/synth/Loudness.h"

namespace {

struct Tone
{
    double seconds;
    double dbfs;
};

// Interleaved sine of `hz` through a run of levels; `channels` carry it, `silentChannels` more
// follow in silence.
std::vector<float> tones(const std::vector<Tone>& parts, double hz, int rate, int channels, int silentChannels = 0)
{
    std::vector<float> out;
    double phase = 0.0;
    for (const Tone& part : parts) {
        const double amplitude = std::pow(10.0, part.dbfs / 20.0);
        // Rounded to whole frames: 0.1 s at 44100 Hz gives 4410 frames, and at 48000 Hz gives
        // 4800.
        const auto frames = static_cast<std::size_t>(std::lround(part.seconds * rate));
        for (std::size_t i = 0; i < frames; ++i) {
            // Phase counts cycles, not radians, and carries over from one part to the next, so a
            // change of level does not restart the wave.
            const auto x = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * phase));
            // One frame is `channels` copies of the sample, then `silentChannels` zeros; with 1
            // and 1 it reads x, 0, x, 0.
            out.insert(out.end(), static_cast<std::size_t>(channels), x);
            out.insert(out.end(), static_cast<std::size_t>(silentChannels), 0.0F);
            phase += hz / rate;
        }
    }
    return out;
}

TEST(LoudnessMeter, ReadsReferenceTonesAtBothRates)
{
    struct Case
    {
        const char* what;
        std::vector<Tone> parts;
        double hz;
        int channels;
        int silentChannels;
        double lufs;
    };
    // Two channels of the same tone read 3.01 dB above one, as their powers add; the 0.1 s case
    // expects a quarter of full-scale power, 10 * log10(0.25) = -6.02.
    const Case cases[] = {
        {"full-scale 997 Hz, one channel of one", {{5, 0}}, 997, 1, 0, -3.01},
        {"full-scale 997 Hz, left only", {{5, 0}}, 997, 1, 1, -3.01},
        {"full-scale 997 Hz, both channels", {{5, 0}}, 997, 2, 0, 0.0},
        {"1 kHz at -23 dBFS", {{20, -23}}, 1000, 2, 0, -23.0},
        {"1 kHz at -33 dBFS", {{20, -33}}, 1000, 2, 0, -33.0},
        {"quiet ends under the relative gate", {{10, -36}, {60, -23}, {10, -36}}, 1000, 2, 0, -23.0},
        {"near silence under the absolute gate",
         {{10, -72}, {10, -36}, {60, -23}, {10, -36}, {10, -72}},
         1000,
         2,
         0,
         -23.0},
        {"louder middle, gated mean", {{20, -26}, {20.1, -20}, {20, -26}}, 1000, 2, 0, -23.0},
        {"a tenth of a second, read as one padded block", {{0.1, 0}}, 1000, 2, 0, -6.02},
    };
    // Every case is read at both rates and must land within 0.1 of its expected value.
    for (const int rate : {44100, 48000}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << rate << " Hz");
            const std::vector<float> samples = tones(c.parts, c.hz, rate, c.channels, c.silentChannels);
            // The meter is told all interleaved channels, silent ones included, so it steps
            // through frames with the same stride tones() wrote.
            EXPECT_NEAR(synth::integratedLoudness(samples, c.channels + c.silentChannels, rate), c.lufs, 0.1);
        }
    }
}

TEST(LoudnessMeter, SilenceAndNothingReadAsSilence)
{
    // All three must read exactly -200: zeros, no samples at all, and a -80 dBFS tone, quieter
    // than the -72 dBFS parts the gating cases expect to be left out.
    EXPECT_EQ(synth::integratedLoudness(std::vector<float>(88200, 0.0F), 2, 44100), -200.0);
    EXPECT_EQ(synth::integratedLoudness({}, 2, 44100), -200.0);
    EXPECT_EQ(synth::integratedLoudness(tones({{1, -80}}, 1000, 44100, 2), 2, 44100), -200.0);
}

}  // namespace
