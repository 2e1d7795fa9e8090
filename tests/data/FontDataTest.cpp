// Checks on the baked fonts of the run folder: each is an AngelCode XML description whose
// pages exist and hold every glyph box, and every character the shipped texts use has a
// glyph in the fonts that draw it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "DataFiles.h"
#include "app/Language.h"
#include "screens/AppStateInit.h"

namespace {

using namespace datafiles;

// Every font the game or its manifest names, with its page count.
const std::map<std::string, int> kFontPages{
    {"ubuntip", 1}, {"ubuntip_lowres", 1}, {"ubuntu_big", 1}, {"ubuntu_big_lowres", 1},
    {"numbers", 1}, {"libertine", 1},      {"tip", 1},        {"chapter", 2},
    {"info", 1},
};

TEST(FontData, EveryFontIsAnAngelCodeDescriptionWithItsPages)
{
    for (const auto& [base, pages] : kFontPages) {
        SCOPED_TRACE(base);
        BakedFont font;
        ASSERT_NO_THROW(font = BakedFont::load(base));
        EXPECT_EQ(font.pages, pages) << "only chapter may take a second page";
        ASSERT_EQ(font.pageFiles.size(), static_cast<std::size_t>(pages));
        for (int page = 0; page < pages; ++page) {
            const std::string expected = base + "_" + std::to_string(page) + ".png";
            EXPECT_EQ(font.pageFiles[static_cast<std::size_t>(page)], expected);
            const Size size = pngSize(readFile(fontPath(base).parent_path() / expected));
            EXPECT_EQ(size, (Size{font.scaleW, font.scaleH})) << expected << " is not the declared page size";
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
        const BakedFont font = BakedFont::load(base);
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

std::string missingGlyphs(const BakedFont& font, const std::set<char32_t>& chars)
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
        EXPECT_EQ(missingGlyphs(BakedFont::load(base), chars), "") << base << " lacks these glyphs";
    }
}

TEST(FontData, NumbersDrawFiguresAndTheMinusSign)
{
    const std::set<char32_t> figures{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-'};
    EXPECT_EQ(missingGlyphs(BakedFont::load("numbers"), figures), "");
}

TEST(FontData, SpacesMoveThePen)
{
    for (const auto& [base, pages] : kFontPages) {
        const BakedFont font = BakedFont::load(base);
        ASSERT_TRUE(font.has(' ')) << base;
        EXPECT_GT(font.glyphs.at(' ').xadvance, 0) << base;
        if (base != "numbers") {
            ASSERT_TRUE(font.has(0xA0)) << base;
            EXPECT_GT(font.glyphs.at(0xA0).xadvance, 0) << base;
        }
    }
}

// The Libertine faces kern through their OpenType positioning table: pairs known to tuck
// in must come out tighter, and no pair of any font may shift a glyph by more than a
// quarter of its line.
TEST(FontData, KerningTightensKnownPairsWithinABound)
{
    for (const char* base : {"libertine", "chapter"}) {
        SCOPED_TRACE(base);
        const BakedFont font = BakedFont::load(base);
        for (const auto& pair : {std::pair<char32_t, char32_t>{'A', 'V'}, {'T', 'o'}, {'V', 'a'}}) {
            const auto kerned = font.kernings.find(pair);
            ASSERT_NE(kerned, font.kernings.end()) << static_cast<char>(pair.first) << static_cast<char>(pair.second);
            EXPECT_LT(kerned->second, 0) << static_cast<char>(pair.first) << static_cast<char>(pair.second);
        }
    }
    for (const auto& [base, pages] : kFontPages) {
        const BakedFont font = BakedFont::load(base);
        for (const auto& [pair, amount] : font.kernings)
            EXPECT_LE(std::abs(amount), font.lineHeight / 4)
                << base << ": U+" << std::hex << static_cast<unsigned>(pair.first) << " U+"
                << static_cast<unsigned>(pair.second);
    }
}

TEST(FontData, VersionLineStandsOffTheBottomEdge)
{
    // The loading screen writes "v" and the version its margin above the stage's bottom edge.
    const BakedFont font = BakedFont::load("ubuntip_lowres");
    for (const char32_t c : std::u32string_view(U"v0123456789.")) {
        ASSERT_TRUE(font.has(c)) << static_cast<char>(c);
        const BakedFont::Glyph& glyph = font.glyphs.at(c);
        EXPECT_LE(glyph.yoffset + glyph.height, AppStateInit::VERSION_MARGIN - 4)
            << static_cast<char>(c) << " ends on the edge";
    }
}

}  // namespace
