#include "tools/synth/TruePeak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace synth {

namespace {

constexpr std::size_t kPhases = 4;
constexpr std::size_t kHalfTaps = 24;  // taps each side of the point read

using Phase = std::array<double, 2 * kHalfTaps>;

// Sinc interpolation weights for the points a quarter, a half and three quarters of the way
// to the next sample, under a Hann window: flat well past 16 kHz at 44.1 kHz.
const std::array<Phase, kPhases>& phases()
{
    static const std::array<Phase, kPhases> table = [] {
        std::array<Phase, kPhases> out{};
        for (std::size_t p = 1; p < kPhases; ++p) {
            const double offset = static_cast<double>(p) / kPhases;
            for (std::size_t k = 0; k < 2 * kHalfTaps; ++k) {
                const double d = offset + static_cast<double>(kHalfTaps - 1) - static_cast<double>(k);
                const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * d / (kHalfTaps + 1));
                out[p][k] = std::sin(std::numbers::pi * d) / (std::numbers::pi * d) * window;
            }
        }
        return out;
    }();
    return table;
}

}  // namespace

std::vector<double> truePeaks(std::span<const float> interleaved, int channels)
{
    if (channels <= 0) {
        return {};
    }
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t frames = interleaved.size() / width;
    const auto taps = static_cast<std::size_t>(2 * kHalfTaps);
    const std::array<Phase, kPhases>& weights = phases();
    std::vector<double> highest(frames, 0.0);
    // One channel with silence either side, so every point reads a full set of taps.
    std::vector<double> padded(frames + taps, 0.0);
    for (std::size_t c = 0; c < width; ++c) {
        for (std::size_t i = 0; i < frames; ++i) {
            padded[i + kHalfTaps - 1] = interleaved[i * width + c];
        }
        for (std::size_t i = 0; i < frames; ++i) {
            const double* around = &padded[i];
            double level = std::fabs(around[kHalfTaps - 1]);
            for (std::size_t p = 1; p < kPhases; ++p) {
                double sum = 0.0;
                for (std::size_t k = 0; k < taps; ++k) {
                    sum += weights[p][k] * around[k];
                }
                level = std::max(level, std::fabs(sum));
            }
            highest[i] = std::max(highest[i], level);
        }
    }
    return highest;
}

double truePeak(std::span<const float> interleaved, int channels)
{
    const std::vector<double> levels = truePeaks(interleaved, channels);
    return levels.empty() ? 0.0 : *std::max_element(levels.begin(), levels.end());
}

}  // namespace synth
