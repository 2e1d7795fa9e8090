/*
 * Reads an AngelCode XML font description into a glyph table and a kerning table over one
 * tilesheet cut from the page picture, then answers lookups and measures lines from them. The text
 * overload parses the XML and only adds the source name to a failure. The element overload does
 * the work: it builds every table in locals and assigns the members only at the end, so a failure
 * while reading leaves the font as it was. measure walks a line the same way PxTextField places
 * its glyphs: kerning against the previous found character, then xadvance.
 */
#include "platform/text/PxBitmapFont.h"

#include "platform/display/BitmapData.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Numbers.h"
#include "platform/sys/Xml.h"

#include <string>

namespace pf::text {

namespace {

const char* const kWho = "PxBitmapFont: ";

// First code point in the high 32 bits, second in the low; first 1 and second 2 give 0x100000002.
std::uint64_t pairKey(char32_t first, char32_t second)
{
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

// A missing attribute takes `fallback` when one is given and fails otherwise; a present but
// unparsable one always fails, even when a fallback exists.
int number(const pf::sys::Xml& element, const std::string& attribute, std::optional<int> fallback = std::nullopt)
{
    const pf::sys::NullableText text = element.attribute(attribute);
    if (!text) {
        if (fallback)
            return *fallback;
        throw pf::Failure(std::string(kWho) + element.name() + " has no " + attribute);
    }
    const std::optional<std::int32_t> value = pf::sys::parseInt(*text);
    if (!value)
        throw pf::Failure(std::string(kWho) + element.name() + " has a bad " + attribute + ": " + *text);
    return *value;
}

// Only the first element of that name is used; later ones are ignored.
pf::sys::Xml child(const pf::sys::Xml& parent, const std::string& name)
{
    const auto found = parent.elementsNamed(name);
    if (found.empty())
        throw pf::Failure(std::string(kWho) + "no " + name + " in the font description");
    return found.front();
}

}  // namespace

PxBitmapFont& PxBitmapFont::loadAngelCode(std::shared_ptr<display::BitmapData> page, std::string description,
                                          std::string_view source)
{
    // Both parse failures and reading failures land here: without a source they pass on unchanged,
    // otherwise they are thrown again with " in <source>" appended.
    try {
        return loadAngelCode(std::move(page), pf::sys::Xml::parseElements(std::move(description)));
    } catch (const pf::Failure& failure) {
        if (source.empty())
            throw;
        throw pf::Failure(failure.text() + " in " + std::string(source));
    }
}

PxBitmapFont& PxBitmapFont::loadAngelCode(std::shared_ptr<display::BitmapData> page, const pf::sys::Xml& description)
{
    if (!page)
        throw pf::Failure(std::string(kWho) + "no page picture");
    // A whole parsed document is searched for its font element; an element passed directly is
    // taken as the font itself.
    const pf::sys::Xml font = description.isDocument() ? child(description, "font") : description;
    const pf::sys::Xml common = child(font, "common");
    const int lineHeight = number(common, "lineHeight");
    // lineHeight is required, while base falls back to 0.
    const int base = number(common, "base", 0);

    display::Tilesheet sheet(page);
    std::unordered_map<char32_t, PxGlyph> glyphs;
    for (const pf::sys::Xml& chars : font.elementsNamed("chars")) {
        for (const pf::sys::Xml& c : chars.elementsNamed("char")) {
            const int id = number(c, "id");
            // The id is read before the page is checked, so a char with a bad id fails even when
            // it lies on another page.
            if (number(c, "page", 0) != 0)
                continue;
            PxGlyph glyph;
            const int x = number(c, "x");
            const int y = number(c, "y");
            glyph.width = number(c, "width");
            glyph.height = number(c, "height");
            glyph.xoffset = number(c, "xoffset", 0);
            glyph.yoffset = number(c, "yoffset", 0);
            glyph.xadvance = number(c, "xadvance");
            // Compared by subtraction: the numbers come from the file and their sum may not fit.
            if (id < 0 || x < 0 || y < 0 || glyph.width < 0 || glyph.height < 0 || x > page->width() ||
                y > page->height() || glyph.width > page->width() - x || glyph.height > page->height() - y)
                throw pf::Failure(std::string(kWho) + "character " + std::to_string(id) + " lies outside the page");
            // The check above lets a glyph touch the page edge: on a 256-pixel-wide page, x 250
            // with width 6 passes and width 7 fails.
            glyph.tile = sheet.addTileRect(display::Rectangle(x, y, glyph.width, glyph.height));
            // A repeated id replaces the earlier glyph, and the earlier tile stays in the sheet.
            glyphs[static_cast<char32_t>(id)] = glyph;
        }
    }
    std::unordered_map<std::uint64_t, int> kernings;
    // A repeated pair keeps the last amount read.
    for (const pf::sys::Xml& list : font.elementsNamed("kernings"))
        for (const pf::sys::Xml& k : list.elementsNamed("kerning"))
            kernings[pairKey(static_cast<char32_t>(number(k, "first")), static_cast<char32_t>(number(k, "second")))] =
                number(k, "amount");

    // Reached only when everything was read without failure.
    lineHeight_ = lineHeight;
    base_ = base;
    tilesheet_.emplace(std::move(sheet));
    glyphs_ = std::move(glyphs);
    kernings_ = std::move(kernings);
    return *this;
}

// The pointer stays valid until the next loadAngelCode replaces the table.
const PxGlyph* PxBitmapFont::glyph(char32_t code) const
{
    const auto found = glyphs_.find(code);
    return found == glyphs_.end() ? nullptr : &found->second;
}

int PxBitmapFont::kerning(char32_t first, char32_t second) const
{
    const auto found = kernings_.find(pairKey(first, second));
    return found == kernings_.end() ? 0 : found->second;
}

// Example: advances 10 and 9 with a kerning of -2 for the pair give 10, then 10 - 2 + 9 = 17.
double PxBitmapFont::measure(std::u32string_view line) const
{
    double pen = 0.0;
    // Starting at 0 makes the first character look up a pair with code point 0. A missing
    // character does not reset it, so kerning applies across it.
    char32_t previous = 0;
    for (const char32_t code : line) {
        const PxGlyph* g = glyph(code);
        if (g == nullptr)
            continue;
        pen += static_cast<double>(kerning(previous, code)) + g->xadvance;
        previous = code;
    }
    return pen;
}

}  // namespace pf::text
