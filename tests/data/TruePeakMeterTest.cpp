// The true-peak meter against sines whose highest point, between the samples or on them, is
// known from their amplitude.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/synth/TruePeak.h"

namespace {

// Interleaved sine, the same on every channel, starting at `phase` cycles. It fades in and
// out over 20 ms: a wave cut off sharply rings past its crest when rebuilt.
std::vector<float> sine(double hz, double amplitude, double phase, int rate, int channels, double seconds = 0.5)
{
    std::vector<float> out;
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double edge = std::min({t, seconds - t, 0.02}) / 0.02;
        const double fade = 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
        const auto x = static_cast<float>(fade * amplitude * std::sin(2.0 * std::numbers::pi * (hz * t + phase)));
        out.insert(out.end(), static_cast<std::size_t>(channels), x);
    }
    return out;
}

double dbOf(double level)
{
    return 20.0 * std::log10(level);
}

TEST(TruePeakMeter, ReadsTheCrestOfSinesBetweenTheirSamples)
{
    struct Case
    {
        const char* what;
        double hz;
        double amplitude;
        double phase;
        int channels;
        double tolerance;
    };
    const Case cases[] = {
        // A quarter of the rate, an eighth of a cycle in: every sample lands at 0.707 of the
        // crest, 3 dB under it, and the crest falls halfway between two samples.
        {"quarter rate, crests between samples", 44100.0 / 4, 0.5, 0.125, 2, 0.1},
        {"1 kHz at -20 dBFS", 1000.0, 0.1, 0.0, 2, 0.05},
        {"1 kHz, one channel", 1000.0, 0.5, 0.3, 1, 0.05},
        {"15 kHz, near the top of the band", 15000.0, 0.5, 0.1, 2, 0.2},
        {"full scale 997 Hz", 997.0, 1.0, 0.0, 2, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> samples = sine(c.hz, c.amplitude, c.phase, 44100, c.channels);
        EXPECT_NEAR(dbOf(synth::truePeak(samples, c.channels)), dbOf(c.amplitude), c.tolerance);
    }
}

TEST(TruePeakMeter, SeesWhatTheSamplesAloneMiss)
{
    const std::vector<float> samples = sine(44100.0 / 4, 0.5, 0.125, 44100, 1);
    double samplePeak = 0.0;
    for (const float x : samples) {
        samplePeak = std::max(samplePeak, static_cast<double>(std::fabs(x)));
    }
    EXPECT_NEAR(dbOf(samplePeak), dbOf(0.5) - 3.01, 0.01);
    EXPECT_GT(dbOf(synth::truePeak(samples, 1)), dbOf(samplePeak) + 2.9);
}

TEST(TruePeakMeter, ReadsFrameByFrameAndSilenceAsNothing)
{
    // A lone click in the right channel: its own frame reads it in full, and the frames far
    // from it read nothing.
    std::vector<float> click(2 * 1000, 0.0F);
    click[2 * 500 + 1] = -0.8F;
    const std::vector<double> levels = synth::truePeaks(click, 2);
    ASSERT_EQ(levels.size(), 1000U);
    EXPECT_NEAR(levels[500], 0.8, 1e-6);
    EXPECT_EQ(levels[100], 0.0);
    EXPECT_EQ(levels[900], 0.0);
    EXPECT_NEAR(synth::truePeak(click, 2), 0.8, 1e-6);
    EXPECT_EQ(synth::truePeak(std::vector<float>(2000, 0.0F), 2), 0.0);
    EXPECT_EQ(synth::truePeak({}, 2), 0.0);
}

}  // namespace
