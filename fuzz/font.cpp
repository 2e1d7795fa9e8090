// An AngelCode font description (XML) over a blank page: the picture itself is not what
// a damaged description can break. Every loaded character is then measured and kerned.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/BitmapData.h"
#include "platform/sys/Failure.h"
#include "platform/text/PxBitmapFont.h"

namespace {

// Characters to look up: ASCII, accents, the high planes and the ends of the range.
const std::u32string PROBES = U" !09AZaz~\u00e9\u00ff\u20ac\uffff\U0001F600\U0010FFFF";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto page = std::make_shared<pf::display::BitmapData>(512, 512);
    const std::string_view description(reinterpret_cast<const char*>(data), size);
    pf::text::PxBitmapFont font;
    try {
        font.loadAngelCode(page, std::string(description));
    } catch (const pf::Failure&) {
        return 0;
    }
    volatile double width = font.measure(PROBES) + font.getFontHeight() + font.base();
    for (char32_t first : PROBES) {
        if (const pf::text::PxGlyph* glyph = font.glyph(first))
            width = width + glyph->xadvance;
        for (char32_t second : PROBES)
            width = width + font.kerning(first, second);
    }
    static_cast<void>(width);
    return 0;
}
