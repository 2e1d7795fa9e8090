/*
 * Tests trim, replace and split on byte strings: which bytes count as blank at the ends, how
 * replace takes non-overlapping matches from the left, and how split keeps empty pieces.
 */
#include "platform/sys/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pf::sys::replace;
using pf::sys::split;
using pf::sys::trim;

// Only tab, newline, vertical tab, form feed, carriage return and space are trimmed. Other control
// bytes, NUL and a UTF-8 no-break space stay.
TEST(Text, TrimRemovesOnlyControlBlanksAndSpaceAtBothEnds)
{
    const struct
    {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"\t\n\v\f\r abc \r\n", "abc"},
        {" a b ", "a b"},
        {std::string("\x08x\x0e", 3), std::string("\x08x\x0e", 3)},  // 8 and 14 are not blanks
        {"\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0"},                  // nor a UTF-8 no-break space
        {std::string("\0 x", 3), std::string("\0 x", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trim(c.in), c.out) << '"' << c.in << '"';
}

// Each result equals split(s, sub) joined with by. For example, "///" splits at the first "//"
// into "" and "/", which "/" joins to "//". An empty sub puts by between characters but not at the
// ends.
TEST(Text, ReplaceCutsLeftToRightWithoutOverlapAndJoinsOnce)
{
    const struct
    {
        std::string s, sub, by, out;
    } cases[] = {
        {"///", "//", "/", "//"}, {"////", "//", "/", "//"},
        {"aaa", "aa", "b", "ba"}, {"a.b.c", ".", "::", "a::b::c"},
        {".a.", ".", "", "a"},    {"abc", "x", "y", "abc"},
        {"", "x", "y", ""},       {"abc", "abc", "", ""},
        {"ab", "", "-", "a-b"},   {"x::name::y", "::name::", "Bob", "xBoby"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replace(c.s, c.sub, c.by), c.out) << c.s << " / " << c.sub << " / " << c.by;
}

// "a:::b" matches "::" at the first colon, leaving ":b". An empty delimiter cuts every byte, and
// empty text with it gives no pieces, while with "," it gives one empty piece.
TEST(Text, SplitKeepsEmptyPieces)
{
    using Pieces = std::vector<std::string>;
    const struct
    {
        std::string s, delimiter;
        Pieces out;
    } cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"", ",", {""}},
        {",", ",", {"", ""}},
        {"abc", ",", {"abc"}},
        {"a::b::", "::", {"a", "b", ""}},
        {"a:::b", "::", {"a", ":b"}},
        {"ab", "", {"a", "b"}},
        {"", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split(c.s, c.delimiter), c.out) << c.s << " / " << c.delimiter;
}
