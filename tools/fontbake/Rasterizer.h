#pragma once

#include "tools/fontbake/Glyph.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace fontbake {

// One font file opened with FreeType at a pixel size (the em height).
class Rasterizer {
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
    // Pixels to add between two characters; 0 when the face has no kerning table.
    int kerning(char32_t left, char32_t right) const;

private:
    int spaceAdvance() const;

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

} // namespace fontbake
