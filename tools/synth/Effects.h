#pragma once

#include "tools/synth/Mix.h"

#include <string>
#include <vector>

namespace synth {

// The names of the eight sound effects, in the case the game asks for them.
const std::vector<std::string>& effectNames();

// Renders one effect (44.1 kHz stereo) at -18 LUFS, peaks under -3 dBFS. Throws for an unknown name.
Stereo renderEffect(const std::string& name);

}  // namespace synth
