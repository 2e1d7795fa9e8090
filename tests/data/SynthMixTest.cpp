// The synth's limiter and low cut on waves whose outcome is known in advance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/synth/Mix.h"
#include "tools/synth/TruePeak.h"

namespace {

// A stereo sum of sines of whole cycles in `frames`, so it loops without a step.
synth::Stereo sines(std::size_t frames, const std::vector<double>& hz, double amplitude, double phase = 0.0)
{
    synth::Stereo out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / synth::kRate;
        double v = 0.0;
        for (const double f : hz)
            v += amplitude * std::sin(2.0 * std::numbers::pi * (f * t + phase));
        out.left[i] = static_cast<float>(v);
        out.right[i] = static_cast<float>(v);
    }
    return out;
}

double rms(const std::vector<float>& x)
{
    double sum = 0.0;
    for (const float v : x)
        sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(x.size()));
}

// A quarter-rate sine an eighth of a cycle in puts every sample 3 dB under its crests; the
// limiter holds the crests, not only the samples, under the ceiling.
TEST(SynthMix, LimiterHoldsThePeaksBetweenSamples)
{
    for (const synth::Playback playback : {synth::Playback::Once, synth::Playback::Looped}) {
        synth::Stereo sound = sines(synth::kRate, {synth::kRate / 4.0}, 1.0, 0.125);
        // Faded in and out: a wave cut off sharply rings past its crest when rebuilt.
        synth::fadeEnds(sound, 0.02, 0.02);
        synth::limit(sound, 0.5, playback);
        EXPECT_LE(synth::truePeak(sound.interleaved(), 2), 0.5 * 1.01);
        EXPECT_GT(synth::truePeak(sound.interleaved(), 2), 0.5 * 0.95) << "held far under the ceiling";
    }
}

// A 30 Hz rumble under a 440 Hz tone: the cut leaves the tone and takes the rumble, and a
// loop comes out as the middle lap of the same loop played three times over, so its end
// still flows into its start.
TEST(SynthMix, LowCutTakesTheRumbleAndKeepsTheLoopWhole)
{
    const std::size_t lap = synth::kRate;
    synth::Stereo loop = sines(lap, {30.0, 440.0}, 0.3);
    synth::Stereo laps = sines(3 * lap, {30.0, 440.0}, 0.3);
    synth::cutBelow(loop, 60.0, synth::Playback::Looped);
    synth::cutBelow(laps, 60.0, synth::Playback::Once);
    EXPECT_NEAR(rms(loop.left), 0.3 / std::sqrt(2.0), 0.01 * 0.3) << "only the 440 Hz tone is left";
    float furthest = 0.0F;
    for (std::size_t i = 0; i < lap; ++i)
        furthest = std::max(furthest, std::fabs(loop.right[i] - laps.right[lap + i]));
    EXPECT_LT(furthest, 1e-3F);
}

}  // namespace
