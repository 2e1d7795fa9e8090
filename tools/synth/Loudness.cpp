/*
 * A loudness meter. Each channel passes through a high shelf and then a low cut, the weighted
 * power is summed over channels, and the mean power is taken over 400 ms blocks that overlap by
 * three quarters. Blocks quieter than an absolute gate are dropped, and then blocks more than 10
 * LU under the remaining mean are dropped too. The mean of the blocks left is returned in LUFS.
 * Silence and bad arguments give -200.
 */
#include "tools/synth/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace synth {

namespace {

// This value is far below the absolute gate, so silent blocks never pass it.
constexpr double kSilence = -200.0;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;

// One second-order section in direct form I.
struct Section
{
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Direct form I, with the coefficients already divided by a0.
    double process(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The K-weighting curve's two stages, designed from their analogue prototypes so that the
// meter reads the same at any sample rate (at 48 kHz they give the published coefficients).
Section headShelf(int rate)
{
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Section lowCut(int rate)
{
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
    const double q = 0.5003270373238773;
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufsOf(double power)
{
    // The -0.691 offset comes after the log. Zero power, which log10 cannot take, maps to the
    // silence value.
    return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : kSilence;
}

}  // namespace

double integratedLoudness(std::span<const float> interleaved, int channels, int rate)
{
    if (channels <= 0 || rate <= 0) {
        return kSilence;
    }
    const std::size_t width = static_cast<std::size_t>(channels);
    const std::size_t frames = interleaved.size() / width;
    // At 44100 Hz a block is 17640 frames and the step is 4410, so each block shares three
    // quarters of its frames with the next.
    const auto block = static_cast<std::size_t>(std::lround(0.4 * rate));
    const std::size_t step = block / 4;
    // Running sums of the weighted power summed over channels, so each block is a difference.
    std::vector<double> sums(std::max(frames, block) + 1, 0.0);
    // Every channel keeps its own filter state, and the shelf runs before the low cut.
    std::vector<Section> shelves(width, headShelf(rate));
    std::vector<Section> cuts(width, lowCut(rate));
    for (std::size_t i = 0; i < frames; ++i) {
        double power = 0.0;
        for (std::size_t c = 0; c < width; ++c) {
            const double y = cuts[c].process(shelves[c].process(interleaved[i * width + c]));
            power += y * y;
        }
        sums[i + 1] = sums[i] + power;
    }
    for (std::size_t i = frames + 1; i < sums.size(); ++i) {
        sums[i] = sums[frames];
    }
    std::vector<double> blocks;
    // The loop stops once a block would run past the last running sum.
    for (std::size_t start = 0; start + block < sums.size(); start += step) {
        blocks.push_back((sums[start + block] - sums[start]) / static_cast<double>(block));
    }
    const auto gatedMean = [&blocks](double gate) {
        double total = 0.0;
        std::size_t count = 0;
        for (const double power : blocks) {
            if (lufsOf(power) > gate) {
                total += power;
                ++count;
            }
        }
        return count > 0 ? total / static_cast<double>(count) : 0.0;
    };
    // The first pass keeps only blocks above -70 LUFS. If none pass, the clip counts as silence.
    const double ungated = gatedMean(kAbsoluteGate);
    if (ungated <= 0.0) {
        return kSilence;
    }
    // The second pass gates 10 LU under the loudness of the first pass's mean power.
    return lufsOf(gatedMean(lufsOf(ungated) + kRelativeGate));
}

}  // namespace synth
