#pragma once

#include "tools/fontbake/BakedFont.h"

#include <string>

namespace fontbake {

struct BakeOptions
{
    std::string fontFile;
    int size = 0;
    std::string repertoire = "text";
    int pages = 1;
    int spacing = 2;
    // Pixels every glyph moves up in its line, above the font's own baseline: a caption
    // set close to the stage's bottom edge keeps its foot off it.
    int raise = 0;
    Style style;
};

// Renders every character of the repertoire and lays them out on the pages.
BakedFont bake(const BakeOptions& options);

}  // namespace fontbake
