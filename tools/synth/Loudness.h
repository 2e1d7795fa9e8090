#pragma once

#include <span>

namespace synth {

// Integrated loudness in LUFS of interleaved samples (full scale 1.0), as a broadcast
// loudness meter reads it: K-weighted, 400 ms blocks overlapping by 75 %, gated at
// -70 LUFS and 10 LU under the ungated level. Every channel counts with weight 1 (left and
// right; no surround). A sound shorter than one block is read as one block padded with
// silence, as the ear hears a short sound against the quiet around it. Silence reads -200.
double integratedLoudness(std::span<const float> interleaved, int channels, int rate);

}  // namespace synth
