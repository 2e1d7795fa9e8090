/*
 * Checks decodeUtf8 on a table of byte strings. Well-formed sequences of one to four bytes decode
 * to their code points, and each malformed sequence becomes a single U+FFFD. A bad byte never
 * swallows the valid byte after it, so decoding resumes with the next character.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using pf::text::decodeUtf8;

namespace {

struct Utf8Case
{
    const char* what;
    std::string bytes;
    std::u32string codes;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case>
{};

}  // namespace

TEST_P(Utf8, DecodesToCodePoints)
{
    const Utf8Case& c = GetParam();
    EXPECT_EQ(decodeUtf8(c.bytes), c.codes) << c.what;
}

// A sequence cut short by an ASCII byte yields one U+FFFD, and the ASCII byte still decodes.
// Overlong forms, encoded surrogates and values above U+10FFFF are each refused as a whole with
// one U+FFFD, not one per byte.
INSTANTIATE_TEST_SUITE_P(Text, Utf8,
                         ::testing::Values(Utf8Case{"ascii", "Ab 1", U"Ab 1"},
                                           Utf8Case{"two bytes",
                                                    "Fran\xC3\xA7"
                                                    "ais",
                                                    U"Fran\u00E7ais"},
                                           Utf8Case{"three bytes", "\xE2\x80\xA6", U"\u2026"},
                                           Utf8Case{"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                                           Utf8Case{"lone continuation",
                                                    "a\x80"
                                                    "b",
                                                    U"a\uFFFDb"},
                                           Utf8Case{"truncated", "a\xC3", U"a\uFFFD"},
                                           Utf8Case{"cut by ascii",
                                                    "\xE2\x80"
                                                    "x",
                                                    U"\uFFFDx"},
                                           Utf8Case{"overlong", "\xC0\xAF", U"\uFFFD"},
                                           Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD"},
                                           Utf8Case{"past the range", "\xF4\x90\x80\x80", U"\uFFFD"},
                                           Utf8Case{"bad lead",
                                                    "\xFF"
                                                    "a",
                                                    U"\uFFFDa"}));
