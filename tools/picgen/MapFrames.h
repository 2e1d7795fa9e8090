#pragma once

#include "tools/picgen/Output.h"

namespace picgen {

// The indicator atlas shared by SD and HD (frames/map/): map dots and paths, each with a
// red twin, and the five objective icons.
void writeMapFrames(Output& output);

}  // namespace picgen
