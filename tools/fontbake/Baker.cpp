/*
 * Turns options into a BakedFont using one rasterizer at the given size for metrics, glyphs and
 * kerning; pages are packed last, once every glyph's size is known.
 */
#include "tools/fontbake/Baker.h"

#include "tools/fontbake/Rasterizer.h"
#include "tools/fontbake/Repertoire.h"

namespace fontbake {

BakedFont bake(const BakeOptions& options)
{
    const Rasterizer rasterizer(options.fontFile, options.size);
    BakedFont font;
    font.face = rasterizer.familyName();
    font.size = options.size;
    font.bold = rasterizer.bold();
    font.italic = rasterizer.italic();
    font.outline = options.style.outline;
    font.spacing = options.spacing;
    font.lineHeight = rasterizer.lineHeight();
    font.base = rasterizer.base() - options.raise;
    font.pages = options.pages;
    const std::vector<char32_t> codes = repertoire(options.repertoire);
    for (const char32_t code : codes) {
        font.glyphs.push_back(rasterizer.render(code, options.style));
        // Raise shifts base and yoffset alike: raise 3 turns base 20 into 17 and yoffset 5 into 2.
        font.glyphs.back().yoffset -= options.raise;
    }
    for (const char32_t left : codes) {
        // Every ordered pair is checked, and only non-zero amounts are kept.
        for (const char32_t right : codes) {
            const int amount = rasterizer.kerning(left, right);
            if (amount != 0) {
                font.kernings.push_back({left, right, amount});
            }
        }
    }
    font.page = packPages(font.glyphs, options.pages, options.spacing);
    return font;
}

}  // namespace fontbake
