#pragma once

#include "tools/picgen/Output.h"

namespace picgen {

// The start-game entries (ui/gamemenu_*.png and their "_hd" twins): every picture of one
// definition has the entry's size, so the row lays out evenly; only the arrow is smaller.
void writeGameMenuPictures(Output& output);

}  // namespace picgen
