#pragma once

#include "tools/picgen/Output.h"

namespace picgen {

// The paper laid over every screen (frames/texture/papertexture.png).
void writePaperTexture(Output& output);

}  // namespace picgen
