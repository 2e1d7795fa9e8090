#pragma once

#include "tools/picgen/Output.h"

namespace picgen {

// The seven particle textures (particles/). They are white with soft alpha, because the
// emitters tint each particle with its own colour.
void writeParticleTextures(Output& output);

}  // namespace picgen
