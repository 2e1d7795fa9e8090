/*
 * Runs a table of cases through PxTextLayout::of with the test font and compares each line's text,
 * x and width. Every line is expected at y = 14 times its index, and the height at 14 per line,
 * the font's line height. An empty text therefore gives no line and a height of 0. Widths are
 * advances plus kerning, so "AB" is 8 - 2 + 8 = 14.
 */
#include "TestFont.h"

#include "platform/text/PxTextAlign.h"
#include "platform/text/PxTextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pf::text::PxTextAlign;
using pf::text::PxTextLayout;

namespace {

// One expected line: its code points, its left edge and its width.
struct LineAt
{
    std::u32string text;
    double x;
    double width;
};

// One case: the input text, the layout settings and the lines they must give, with what naming the
// case in failure messages.
struct LayoutCase
{
    const char* what;
    std::string text;
    bool multiLine;
    double fieldWidth;
    int alignment;
    std::vector<LineAt> lines;
};

class Layout : public ::testing::TestWithParam<LayoutCase>
{};

}  // namespace

TEST_P(Layout, PlacesEachLine)
{
    const LayoutCase& c = GetParam();
    const auto font = testFont();
    const PxTextLayout layout = PxTextLayout::of(*font, c.text, c.multiLine, c.fieldWidth, c.alignment);
    // ASSERT stops the test before the loop indexes past the end of lines when the counts differ.
    ASSERT_EQ(layout.lines.size(), c.lines.size()) << c.what;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(layout.lines[i].text, c.lines[i].text) << c.what << ", line " << i;
        EXPECT_EQ(layout.lines[i].x, c.lines[i].x) << c.what << ", line " << i;
        EXPECT_EQ(layout.lines[i].width, c.lines[i].width) << c.what << ", line " << i;
        EXPECT_EQ(layout.lines[i].y, 14.0 * static_cast<double>(i)) << c.what << ", line " << i;
    }
    EXPECT_EQ(layout.height, 14.0 * static_cast<double>(c.lines.size())) << c.what;
}

constexpr int L = PxTextAlign::LEFT;
constexpr int C = PxTextAlign::CENTER;
constexpr int R = PxTextAlign::RIGHT;

// "AZA" is 16 wide because Z is not in the font. Centre and right place a line within fieldWidth,
// or within the widest line when fieldWidth is 0, so "A" under "AAA" sits at (24 - 8) / 2 = 8. A
// wrap drops the space at the break. "AA AA" is 8 + 8 + 4 + 8 + 8 = 36 wide, centred in 40 at 2. A
// word wider than the width keeps a line of its own, centred at (20 - 48) / 2 = -14.
INSTANTIATE_TEST_SUITE_P(
    Text, Layout,
    ::testing::Values(
        LayoutCase{"one line, kerned", "AB", false, 0, L, {{U"AB", 0, 14}}},
        LayoutCase{"empty text has no line", "", true, 100, C, {}},
        LayoutCase{"line break", "A\nB", false, 0, L, {{U"A", 0, 8}, {U"B", 0, 8}}},
        LayoutCase{"trailing break", "A\n", true, 0, L, {{U"A", 0, 8}, {U"", 0, 0}}},
        LayoutCase{"utf-8", "\xC3\xA9i", false, 0, L, {{U"\u00E9i", 0, 12}}},
        LayoutCase{"unknown characters take no room", "AZA", false, 0, L, {{U"AZA", 0, 16}}},
        LayoutCase{"centred in a width", "AB", true, 40, C, {{U"AB", 13, 14}}},
        LayoutCase{"right in a width", "AB", true, 40, R, {{U"AB", 26, 14}}},
        LayoutCase{"centred on the widest line", "AAA\nA", true, 0, C, {{U"AAA", 0, 24}, {U"A", 8, 8}}},
        LayoutCase{"centre rounds down", "A\nAi", false, 0, C, {{U"A", 2, 8}, {U"Ai", 0, 12}}},
        LayoutCase{
            "wraps words to the width", "AA AA AA", true, 20, L, {{U"AA", 0, 16}, {U"AA", 0, 16}, {U"AA", 0, 16}}},
        LayoutCase{"keeps what fits together", "AA AA AA", true, 40, C, {{U"AA AA", 2, 36}, {U"AA", 12, 16}}},
        LayoutCase{"no wrap without multiLine", "AA AA", false, 20, L, {{U"AA AA", 0, 36}}},
        LayoutCase{
            "break inside a wrapped text", "AA\nAA AA", true, 30, L, {{U"AA", 0, 16}, {U"AA", 0, 16}, {U"AA", 0, 16}}},
        LayoutCase{"a word wider than the width", "AAAAAA A", true, 20, C, {{U"AAAAAA", -14, 48}, {U"A", 6, 8}}}));
