#pragma once

#include "tools/fontbake/Glyph.h"
#include "tools/fontbake/PagePacker.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fontbake {

struct Kerning
{
    char32_t first = 0;
    char32_t second = 0;
    int amount = 0;
};

// Everything one AngelCode font holds, ready to be written.
struct BakedFont
{
    std::string face;
    int size = 0;
    bool bold = false;
    bool italic = false;
    int outline = 0;
    int spacing = 0;
    int lineHeight = 0;
    int base = 0;
    int pages = 1;
    PageSize page;
    std::vector<Glyph> glyphs;
    std::vector<Kerning> kernings;
};

// The AngelCode XML description; page i is named "<name>_<i>.png".
std::string fntXml(const BakedFont& font, const std::string& name);

// Writes "<name>.fnt" and its pages "<name>_<i>.png" into `folder`.
void writeFont(const BakedFont& font, const std::filesystem::path& folder, const std::string& name);

}  // namespace fontbake
