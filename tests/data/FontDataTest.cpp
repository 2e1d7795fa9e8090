// Checks on the baked fonts of the run folder: each is an AngelCode XML description whose
// pages exist and hold every glyph box, and every character the shipped texts use has a
// glyph in the fonts that draw it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Language.h"
#include "platform/sys/Xml.h"

namespace {

namespace fs = std::filesystem;

fs::path fontFolder() { return fs::path(OM_BINARY_DIR) / "run" / "assets" / "fonts"; }

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Code points of UTF-8 text; throws on malformed bytes.
std::vector<char32_t> codePoints(std::string_view text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
            throw std::runtime_error("not UTF-8");
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                throw std::runtime_error("not UTF-8");
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Width and height from a PNG's header chunk.
std::pair<int, int> pngSize(const fs::path& path)
{
    const std::string bytes = readFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        throw std::runtime_error(path.string() + " is not a PNG");
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
        return static_cast<int>(v);
    };
    return {be32(16), be32(20)};
}

int intAttribute(const pf::sys::Xml& node, const std::string& name)
{
    const pf::sys::NullableText text = node.attribute(name);
    if (!text)
        throw std::runtime_error("<" + node.name() + "> has no " + name);
    return std::stoi(*text);
}

struct Glyph {
    int x, y, width, height, xadvance, page;
};

// One AngelCode XML font as the text kit reads it.
struct Font {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    int pages = 0;
    std::vector<std::string> pageFiles;
    std::map<char32_t, Glyph> glyphs;
    int declaredChars = 0;

    bool has(char32_t c) const { return glyphs.contains(c); }
    // Pen advance of one line of text, as a left-aligned text field lays it out.
    int advance(std::string_view text) const
    {
        int width = 0;
        for (const char32_t c : codePoints(text))
            width += glyphs.contains(c) ? glyphs.at(c).xadvance : 0;
        return width;
    }
};

Font loadFont(const std::string& base)
{
    const pf::sys::Xml doc = pf::sys::Xml::parse(readFile(fontFolder() / (base + ".fnt")));
    const std::vector<pf::sys::Xml> roots = doc.elementsNamed("font");
    if (roots.size() != 1)
        throw std::runtime_error(base + ".fnt has no single <font>");
    const pf::sys::Xml& root = roots.front();
    const auto only = [&](const std::string& name) {
        const std::vector<pf::sys::Xml> found = root.elementsNamed(name);
        if (found.size() != 1)
            throw std::runtime_error(base + ".fnt needs one <" + name + ">");
        return found.front();
    };
    only("info");
    const pf::sys::Xml common = only("common");
    Font font;
    font.lineHeight = intAttribute(common, "lineHeight");
    font.base = intAttribute(common, "base");
    font.scaleW = intAttribute(common, "scaleW");
    font.scaleH = intAttribute(common, "scaleH");
    font.pages = intAttribute(common, "pages");
    std::map<int, std::string> files;
    for (const pf::sys::Xml& page : only("pages").elementsNamed("page"))
        files[intAttribute(page, "id")] = page.attribute("file").value_or("");
    for (const auto& [id, file] : files)
        font.pageFiles.push_back(file);
    const pf::sys::Xml chars = only("chars");
    font.declaredChars = intAttribute(chars, "count");
    for (const pf::sys::Xml& c : chars.elementsNamed("char")) {
        const auto id = static_cast<char32_t>(intAttribute(c, "id"));
        if (font.glyphs.contains(id))
            throw std::runtime_error(base + ".fnt names a character twice");
        font.glyphs[id] = {intAttribute(c, "x"), intAttribute(c, "y"), intAttribute(c, "width"),
                           intAttribute(c, "height"), intAttribute(c, "xadvance"), intAttribute(c, "page")};
    }
    return font;
}

// Every font the game or its manifest names, with its page count.
const std::map<std::string, int> kFontPages{
    {"ubuntip", 1}, {"ubuntip_lowres", 1}, {"ubuntu_big", 1}, {"ubuntu_big_lowres", 1}, {"numbers", 1},
    {"libertine", 1}, {"tip", 1}, {"chapter", 2}, {"info", 1},
};

TEST(FontData, EveryFontIsAnAngelCodeDescriptionWithItsPages)
{
    for (const auto& [base, pages] : kFontPages) {
        SCOPED_TRACE(base);
        Font font;
        ASSERT_NO_THROW(font = loadFont(base));
        EXPECT_EQ(font.pages, pages) << "only chapter may take a second page";
        ASSERT_EQ(font.pageFiles.size(), static_cast<std::size_t>(pages));
        for (int page = 0; page < pages; ++page) {
            const std::string expected = base + "_" + std::to_string(page) + ".png";
            EXPECT_EQ(font.pageFiles[static_cast<std::size_t>(page)], expected);
            const auto size = pngSize(fontFolder() / expected);
            EXPECT_EQ(size, std::make_pair(font.scaleW, font.scaleH)) << expected << " is not the declared page size";
        }
        EXPECT_GT(font.lineHeight, 0);
        EXPECT_GT(font.base, 0);
        EXPECT_LE(font.base, font.lineHeight);
        EXPECT_EQ(font.declaredChars, static_cast<int>(font.glyphs.size()));
    }
}

TEST(FontData, EveryGlyphBoxLiesOnItsPage)
{
    for (const auto& [base, pages] : kFontPages) {
        SCOPED_TRACE(base);
        const Font font = loadFont(base);
        std::set<int> used;
        for (const auto& [code, g] : font.glyphs) {
            EXPECT_TRUE(g.page >= 0 && g.page < font.pages) << "U+" << std::hex << static_cast<unsigned>(code);
            EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.width >= 0 && g.height >= 0 && g.x + g.width <= font.scaleW &&
                        g.y + g.height <= font.scaleH)
                << "glyph U+" << std::hex << static_cast<unsigned>(code) << " runs off its page";
            EXPECT_GE(g.xadvance, 0);
            used.insert(g.page);
        }
        EXPECT_EQ(used.size(), static_cast<std::size_t>(pages)) << "a page holds no glyph";
    }
}

// Characters of every text of the three language files, of the credits and of the texts
// the code writes itself. A "/" inside a language text is a line break, not a glyph.
std::set<char32_t> shippedCharacters()
{
    std::set<char32_t> chars;
    const auto take = [&](std::string_view text) {
        for (const char32_t c : codePoints(text))
            if (c != '\n')
                chars.insert(c);
    };
    for (const auto& entry : fs::directory_iterator(fs::path(OM_SOURCE_DIR) / "assets" / "lang")) {
        if (entry.path().extension() != ".lang")
            continue;
        for (const auto& [key, text] : Language::parse(readFile(entry.path())))
            for (const char32_t c : codePoints(text))
                if (c != '/')
                    chars.insert(c);
    }
    take(readFile(fs::path(OM_SOURCE_DIR) / "resources" / "credits"));
    take(readFile(fs::path(OM_SOURCE_DIR) / "resources" / "locale"));
    // The title, the version line, the quest label's count and the gallery placeholder.
    take("Ombrelune v" + readFile(fs::path(OM_SOURCE_DIR) / "resources" / "version"));
    take(" 0123456789 / 50\n()-XXX");
    return chars;
}

std::string missingGlyphs(const Font& font, const std::set<char32_t>& chars)
{
    std::ostringstream missing;
    for (const char32_t c : chars)
        if (!font.has(c))
            missing << " U+" << std::hex << static_cast<unsigned>(c);
    return missing.str();
}

TEST(FontData, TextFontsDrawEveryCharacterOfTheShippedTexts)
{
    const std::set<char32_t> chars = shippedCharacters();
    ASSERT_GT(chars.size(), 60u) << "the language files were not read";
    for (const auto& [base, pages] : kFontPages) {
        if (base == "numbers")
            continue;
        EXPECT_EQ(missingGlyphs(loadFont(base), chars), "") << base << " lacks these glyphs";
    }
}

TEST(FontData, NumbersDrawFiguresAndTheMinusSign)
{
    const std::set<char32_t> figures{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-'};
    EXPECT_EQ(missingGlyphs(loadFont("numbers"), figures), "");
}

TEST(FontData, SpacesMoveThePen)
{
    for (const auto& [base, pages] : kFontPages) {
        const Font font = loadFont(base);
        ASSERT_TRUE(font.has(' ')) << base;
        EXPECT_GT(font.glyphs.at(' ').xadvance, 0) << base;
        if (base != "numbers") {
            ASSERT_TRUE(font.has(0xA0)) << base;
            EXPECT_GT(font.glyphs.at(0xA0).xadvance, 0) << base;
        }
    }
}

// Lines of a language text as they are shown ("/" breaks a line).
std::vector<std::string> shownLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '/') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

// Texts placed in a box of fixed width: the objective panel (200 px) and the subtitle.
TEST(FontData, BoxedTextsFitTheirWidthInEveryLanguage)
{
    const Font lowres = loadFont("ubuntip_lowres");
    const Font small = loadFont("ubuntip");
    for (const std::string code : {"en", "fr", "de"}) {
        SCOPED_TRACE(code);
        const Language::Table table = Language::parse(readFile(fs::path(OM_SOURCE_DIR) / "assets" / "lang" / (code + ".lang")));
        for (const auto& [key, text] : table) {
            if (key.starts_with("tutorial_seenStart-") || key == "backtostart") {
                for (const std::string& line : shownLines(text)) {
                    EXPECT_LE(lowres.advance(line), 200) << key << ": " << line;
                }
            }
            if (key == "gather") {
                EXPECT_LE(lowres.advance(shownLines(text).front()), 200) << key;
            }
            if (key == "subtitle") {
                EXPECT_LE(small.advance(text), 400) << key;
            }
        }
    }
}

} // namespace
