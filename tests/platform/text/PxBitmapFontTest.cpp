/*
 * Tests PxBitmapFont with the shared testFont fixture and with fonts loaded inline through
 * loadAngelCode, which takes either XML text or a parsed Xml together with a page. The checks
 * cover line height, base, glyph metrics, directional kerning, glyphs dropped when they belong to
 * another page or are unknown, and measure summing advances plus kerning in double precision. A
 * parameterized suite checks that each malformed description throws pf::Failure whose text
 * contains the expected phrase.
 */
#include "TestFont.h"

#include "platform/sys/Failure.h"
#include "platform/sys/Xml.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using pf::text::PxBitmapFont;
using pf::text::PxGlyph;

namespace {

// Each bad case has a label for failure output, the font XML, and a phrase the failure text must
// contain.
struct BadFont
{
    const char* what;
    const char* xml;
    const char* message;
};

class BadFonts : public ::testing::TestWithParam<BadFont>
{};

}  // namespace

TEST(BitmapFont, ReadsLineHeightGlyphsAndKerning)
{
    const auto font = testFont();
    EXPECT_EQ(font->getFontHeight(), 14);
    EXPECT_EQ(font->base(), 12);
    const PxGlyph* b = font->glyph(U'B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 6);
    EXPECT_EQ(b->height, 10);
    EXPECT_EQ(b->xoffset, 1);
    EXPECT_EQ(b->yoffset, 2);
    EXPECT_EQ(b->xadvance, 8);
    ASSERT_NE(font->glyph(U'\u00E9'), nullptr);
    // Kerning depends on the order of the pair: A followed by B is -2, and B followed by A has
    // none.
    EXPECT_EQ(font->kerning(U'A', U'B'), -2);
    EXPECT_EQ(font->kerning(U'B', U'A'), 0);
}

TEST(BitmapFont, LeavesOutCharactersOfOtherPagesAndUnknownOnes)
{
    const auto font = testFont();
    // C belongs to another page and Z is absent, so both lookups return null and neither adds a
    // tile; the tilesheet holds 5 tiles.
    EXPECT_EQ(font->glyph(U'C'), nullptr);
    EXPECT_EQ(font->glyph(U'Z'), nullptr);
    EXPECT_EQ(font->tilesheet()->tileCount(), 5);
}

TEST(BitmapFont, MeasuresAdvancesWithKerning)
{
    const auto font = testFont();
    // B advances 8, so "AB" = A + 8 − 2 = 14 gives A an advance of 8; "BA" has no kerning pair and
    // sums to 8 + 8 = 16.
    EXPECT_EQ(font->measure(U"AB"), 14.0);
    EXPECT_EQ(font->measure(U"BA"), 16.0);
    EXPECT_EQ(font->measure(U"A Zi"), 16.0);
    // An empty string measures zero.
    EXPECT_EQ(font->measure(U""), 0.0);
}

TEST(BitmapFont, MeasuresHugeAdvancesWithoutOverflow)
{
    PxBitmapFont font;
    font.loadAngelCode(fontPage(), R"(<font><common lineHeight="9"/>
        <chars><char id="65" x="0" y="0" width="1" height="1" xadvance="2147483647"/></chars>
        <kernings><kerning first="65" second="65" amount="2147483647"/></kernings></font>)");
    // Two advances and one kerning of 2147483647 each sum to 6442450941, well past 32-bit int, and
    // the result is exact only because the sum is taken in double.
    EXPECT_EQ(font.measure(U"AA"), 3.0 * 2147483647.0);
}

TEST(BitmapFont, TakesAParsedDescriptionToo)
{
    PxBitmapFont font;
    // Passing an Xml that is already parsed must load the same font as passing the text.
    font.loadAngelCode(fontPage(), pf::sys::Xml::parse(kFontXml));
    EXPECT_EQ(font.getFontHeight(), 14);
    EXPECT_NE(font.glyph(U'i'), nullptr);
}

TEST(BitmapFont, IsEmptyBeforeLoading)
{
    const PxBitmapFont font;
    // A default-constructed font has height 0, no tilesheet and no glyphs.
    EXPECT_EQ(font.getFontHeight(), 0);
    EXPECT_EQ(font.tilesheet(), nullptr);
    EXPECT_EQ(font.glyph(U'A'), nullptr);
}

TEST_P(BadFonts, FailWithAMessage)
{
    const BadFont& c = GetParam();
    // The optional stays empty when no failure is thrown, which the assertion below reports using
    // the case label.
    std::optional<std::string> text;
    try {
        PxBitmapFont().loadAngelCode(fontPage(), std::string(c.xml));
    } catch (const pf::Failure& failure) {
        text = failure.text();
    }
    ASSERT_TRUE(text.has_value()) << c.what;
    EXPECT_NE(text->find(c.message), std::string::npos) << c.what << ": " << *text;
}

INSTANTIATE_TEST_SUITE_P(
    BitmapFont, BadFonts,
    ::testing::Values(
        BadFont{"not a font", "<TextureAtlas/>", "no font"}, BadFont{"no common", "<font><chars/></font>", "no common"},
        BadFont{"no line height", R"(<font><common base="3"/></font>)", "common has no lineHeight"},
        BadFont{
            "bad number",
            R"(<font><common lineHeight="9"/><chars><char id="65" x="a" y="0" width="1" height="1" xadvance="1"/></chars></font>)",
            "char has a bad x"},
        BadFont{
            "outside",
            R"(<font><common lineHeight="9"/><chars><char id="65" x="30" y="0" width="6" height="1" xadvance="1"/></chars></font>)",
            "character 65 lies outside the page"},
        BadFont{
            "sums past the integers",
            R"(<font><common lineHeight="9"/><chars><char id="65" x="2000000000" y="2000000000" width="2000000000" height="2000000000" xadvance="1"/></chars></font>)",
            "character 65 lies outside the page"},
        BadFont{
            "past the edge by one",
            R"(<font><common lineHeight="9"/><chars><char id="65" x="0" y="10" width="1" height="7" xadvance="1"/></chars></font>)",
            "character 65 lies outside the page"}));

TEST(BitmapFont, NullPageIsRefused)
{
    // A null page is refused even though the description itself is valid.
    EXPECT_THROW(PxBitmapFont().loadAngelCode(nullptr, kFontXml), pf::Failure);
}
