#pragma once

#include <cstdint>
#include <vector>

namespace fontbake {

// One baked character: its picture (premultiplied ARGB, as cairo keeps it) and its
// AngelCode metrics. The place on a page is filled in by the packer.
struct Glyph
{
    char32_t code = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    std::vector<std::uint32_t> pixels;
    int page = 0;
    int x = 0;
    int y = 0;
};

// How the white letters are set off from any background.
struct Style
{
    int outline = 1;  // radius of the dark outline, in pixels
    int shadow = 0;   // offset of the soft drop shadow down and right; 0 for none
    int blur = 0;     // blur radius of that shadow
};

}  // namespace fontbake
