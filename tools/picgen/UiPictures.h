#pragma once

#include "tools/picgen/Output.h"

namespace picgen {

// The small interface pictures (ui/): error, buttons, steps counter, countdown bar.
void writeUiPictures(Output& output);

}  // namespace picgen
