/*
 * Turns UTF-8 text into positioned lines. It decodes the text, splits it at newlines, greedily
 * wraps each paragraph at spaces when asked, then stacks the lines by the font's height and shifts
 * each one for its alignment.
 */
#include "platform/text/PxTextLayout.h"

#include "platform/text/PxBitmapFont.h"
#include "platform/text/PxTextAlign.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace pf::text {

namespace {

// Always gives at least one piece, and n separators give n + 1, so "a\n\nb" gives "a", "" and "b".
std::vector<std::u32string> split(const std::u32string& text, char32_t at)
{
    std::vector<std::u32string> pieces(1);
    for (const char32_t c : text) {
        if (c == at)
            pieces.emplace_back();
        else
            pieces.back().push_back(c);
    }
    return pieces;
}

// Greedy word wrap: words join a line while it fits.
void wrap(const PxBitmapFont& font, const std::u32string& paragraph, double width, std::vector<std::u32string>& out)
{
    std::u32string line;
    bool first = true;
    // Runs of spaces give empty words, so the extra spaces stay in a line as long as it fits.
    for (const std::u32string& word : split(paragraph, U' ')) {
        if (first) {
            line = word;
            first = false;
            continue;
        }
        std::u32string longer = line + U' ' + word;
        // The whole candidate line is measured, kerning across the space included; a line exactly
        // as wide as `width` still fits.
        if (font.measure(longer) <= width) {
            line = std::move(longer);
        } else {
            out.push_back(std::move(line));
            line = word;
        }
    }
    out.push_back(std::move(line));
}

}  // namespace

PxTextLayout PxTextLayout::of(const PxBitmapFont& font, std::string_view utf8, bool multiLine, double fieldWidth,
                              int alignment)
{
    PxTextLayout layout;
    // An empty text gives no lines, while "\n" alone gives two empty lines.
    if (utf8.empty())
        return layout;
    std::vector<std::u32string> texts;
    for (const std::u32string& paragraph : split(decodeUtf8(utf8), U'\n')) {
        if (multiLine && fieldWidth > 0.0)
            wrap(font, paragraph, fieldWidth, texts);
        else
            texts.push_back(paragraph);
    }

    const double lineHeight = font.getFontHeight();
    for (std::u32string& text : texts) {
        Line line;
        line.width = font.measure(text);
        // Lines are stacked by index: with a line height of 20, the third line gets y 40.
        line.y = lineHeight * static_cast<double>(layout.lines.size());
        line.text = std::move(text);
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    }
    layout.height = lineHeight * static_cast<double>(layout.lines.size());

    // LEFT, or any other value, leaves x at 0. With a box of 100 and a line of 33, CENTER gives
    // floor(33.5) = 33 and RIGHT gives 67. A line wider than the box gets a negative x.
    const double box = fieldWidth > 0.0 ? fieldWidth : layout.width;
    for (Line& line : layout.lines) {
        if (alignment == PxTextAlign::CENTER)
            line.x = std::floor((box - line.width) / 2.0);
        else if (alignment == PxTextAlign::RIGHT)
            line.x = std::floor(box - line.width);
    }
    return layout;
}

}  // namespace pf::text
