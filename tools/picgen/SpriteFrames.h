#pragma once

#include "tools/picgen/Output.h"

namespace picgen {

// The frames of the SD and HD sprite atlases: frames/sd/ and frames/hd/.
// SD masks are named "<icon>_mask_hd", HD masks "HD_<icon>_mask"; the other frames
// (vblock, hblock, flame, auto, done_<colour>) keep one name in both.
void writeSpriteFrames(Output& output);

}  // namespace picgen
