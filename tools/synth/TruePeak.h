#pragma once

#include <span>
#include <vector>

namespace synth {

// The highest level of interleaved samples (full scale 1.0) between the samples as well as
// on them, as a converter rebuilds the wave: each channel read four times over through a
// windowed-sinc interpolator. Linear, 0 for silence; 20 * log10 of it is dBTP.
double truePeak(std::span<const float> interleaved, int channels);

// The same level frame by frame: the highest over the channels, on the frame and on the
// way to the next one.
std::vector<double> truePeaks(std::span<const float> interleaved, int channels);

}  // namespace synth
