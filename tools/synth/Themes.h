#pragma once

#include "tools/synth/Mix.h"

#include <string>
#include <vector>

namespace synth {

// The names of the five music themes.
const std::vector<std::string>& themeNames();

// Renders one lap of a theme (44.1 kHz stereo), ready to loop. Throws for an unknown name.
Stereo renderTheme(const std::string& name);

}  // namespace synth
