#pragma once

#include "tools/picgen/Colour.h"

#include <array>
#include <string_view>

namespace picgen::palette {

// The game's whole palette: one dark paper world lit by gold, and one hue per colour code.
inline constexpr Colour night = Colour::hex(0x0d0f1a);
inline constexpr Colour paperFibre = Colour::hex(0xe8dcc0);
inline constexpr Colour ink = Colour::hex(0x1b1b24);
inline constexpr Colour gold = Colour::hex(0xf2c14e);
inline constexpr Colour orange = Colour::hex(0xff6600);
inline constexpr Colour ivory = Colour::hex(0xf3ead6);

struct CellColour
{
    std::string_view code;  // the colour code written in the levels
    Colour hue;
};

// Every colour code the levels may use; each gets its colour-bar tile.
inline constexpr std::array<CellColour, 8> cellColours{{
    {"red", Colour::hex(0xe0483e)},
    {"blue", Colour::hex(0x3f7fe0)},
    {"green", Colour::hex(0x4fbf5a)},
    {"yellow", Colour::hex(0xf0d040)},
    {"orange", Colour::hex(0xf08a30)},
    {"purple", Colour::hex(0x9a5fd0)},
    {"pink", Colour::hex(0xf07ab0)},
    {"cyan", Colour::hex(0x40c8d0)},
}};

}  // namespace picgen::palette
