#pragma once

#include "platform/display/Tilesheet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pf::display {
class BitmapData;
}
namespace pf::sys {
class Xml;
}

namespace pf::text {

// One character of a bitmap font, in pixels. The picture is drawn at the pen position
// plus the offsets; the pen then moves on by `xadvance`.
struct PxGlyph
{
    int tile = 0;  // in the font's tilesheet
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
};

// A bitmap font read from an AngelCode description in XML and the picture of its
// first page. Characters are Unicode code points; those on other pages are left out.
class PxBitmapFont
{
public:
    PxBitmapFont() = default;

    // Replaces what the font held. pf::Failure for a null picture, XML that is not a
    // font description, a missing or bad number, and a character outside the picture; from
    // a text, the failure names `source` (its file) when given.
    PxBitmapFont& loadAngelCode(std::shared_ptr<display::BitmapData> page, const pf::sys::Xml& description);
    PxBitmapFont& loadAngelCode(std::shared_ptr<display::BitmapData> page, std::string description,
                                std::string_view source = {});

    // The distance between two lines; 0 before loading.
    int getFontHeight() const { return lineHeight_; }
    // From the top of a line to the baseline.
    int base() const { return base_; }

    // Null for a character the font does not have.
    const PxGlyph* glyph(char32_t code) const;
    // The pen's extra move between two characters (usually 0 or negative).
    int kerning(char32_t first, char32_t second) const;
    // The pen's travel over these characters; missing characters take no room.
    double measure(std::u32string_view line) const;

    // Null before loading.
    const display::Tilesheet* tilesheet() const { return tilesheet_ ? &*tilesheet_ : nullptr; }

private:
    int lineHeight_ = 0;
    int base_ = 0;
    std::optional<display::Tilesheet> tilesheet_;
    std::unordered_map<char32_t, PxGlyph> glyphs_;
    std::unordered_map<std::uint64_t, int> kernings_;
};

}  // namespace pf::text
