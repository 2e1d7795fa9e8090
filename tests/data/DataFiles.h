#pragma once

// Small readers the data checks share: whole files, PNG headers, UTF-8 text and the baked
// bitmap fonts of the run folder.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace datafiles {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path);

struct Size
{
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};
// The size in a PNG header; throws when the bytes are not a PNG.
Size pngSize(const std::string& bytes);

// Code points of UTF-8 text; false when the bytes are not well-formed UTF-8.
bool decodeUtf8(std::string_view text, std::vector<char32_t>& out);
// The same, throwing on malformed bytes.
std::vector<char32_t> codePoints(std::string_view text);

// run/assets/fonts/<base>.fnt of this build.
fs::path fontPath(const std::string& base);

// One baked AngelCode XML font as the text kit reads it; loading throws when an attribute
// the kit needs is missing or a character is described twice.
struct BakedFont
{
    struct Glyph
    {
        int x = 0, y = 0, width = 0, height = 0, xadvance = 0, page = 0, yoffset = 0;
    };

    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    int pages = 0;
    std::vector<std::string> pageFiles;  // by page id
    std::map<char32_t, Glyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kernings;
    int declaredChars = 0;

    static BakedFont load(const std::string& base);

    bool has(char32_t c) const { return glyphs.contains(c); }
    // Pen advance of one line: the glyph advances with their kerning (0 for a missing glyph,
    // which the glyph checks report).
    int width(std::string_view line) const;
};

}  // namespace datafiles
