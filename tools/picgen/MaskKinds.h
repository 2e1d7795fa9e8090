#pragma once

#include "tools/picgen/MaskPainter.h"

#include <array>
#include <string_view>

namespace picgen {

// Every mask the atlases hold: the cell kinds plus "happy", the face of every coloured cell.
inline constexpr std::array<std::string_view, 16> maskIcons{
    "start", "neutral", "teleport", "broken",      "weird", "backtostart", "iron",  "rainbow",
    "eject", "rotate",  "shadow",   "madteleport", "auto",  "mean",        "pause", "happy"};

// The look of one mask kind; throws std::invalid_argument for an unknown icon.
MaskLook maskLook(std::string_view icon);

}  // namespace picgen
