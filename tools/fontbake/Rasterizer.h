#pragma once

#include "tools/fontbake/Glyph.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <optional>
#include <string>

namespace fontbake {

// One font file opened with FreeType at a pixel size (the em height).
class Rasterizer
{
public:
    Rasterizer(const std::string& fontFile, int pixelSize);
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    std::string familyName() const;
    bool bold() const;
    bool italic() const;
    int lineHeight() const;
    int base() const;

    bool has(char32_t code) const;
    // Throws std::runtime_error when the face has no glyph for `code`, except for the
    // narrow spaces, which are made from the plain space.
    Glyph render(char32_t code, const Style& style) const;
    // Pixels to add between two characters: the pair kerning of the OpenType positioning
    // table, or of the old kerning table when the face has no positioning table.
    int kerning(char32_t left, char32_t right) const;

private:
    int spaceAdvance() const;
    int tableKerning(char32_t left, char32_t right) const;
    int positionedKerning(char32_t left, char32_t right) const;
    // Where the second glyph of the pair starts, in 26.6 pixels; empty unless the pair
    // shapes to two glyphs in order.
    std::optional<hb_position_t> secondGlyphPen(char32_t left, char32_t right, bool kern) const;

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    hb_font_t* shaper_ = nullptr;  // null when the face has no positioning table
    hb_buffer_t* pair_ = nullptr;
};

}  // namespace fontbake
