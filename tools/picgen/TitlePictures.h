#pragma once

#include "tools/picgen/Output.h"

namespace picgen {

// The title screen (ui/): the ruler picture every title element is placed on, its large
// mask, the product title, the signature and the two start-up logos.
void writeTitlePictures(Output& output);

// The end-of-game masks: "endmask_hd" for SD stages and "HD_endmask" for HD ones.
void writeEndMasks(Output& output);

}  // namespace picgen
