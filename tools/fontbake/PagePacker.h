#pragma once

#include "tools/fontbake/Glyph.h"

#include <vector>

namespace fontbake {

struct PageSize
{
    int width = 0;
    int height = 0;
};

// Places the glyphs on `pages` pages of one common power-of-two size, `spacing` pixels
// apart, filling each glyph's page, x and y. Glyphs are shared out over the pages in their
// order, so every page gets about the same count. Throws when a page would pass 4096.
PageSize packPages(std::vector<Glyph>& glyphs, int pages, int spacing);

}  // namespace fontbake
