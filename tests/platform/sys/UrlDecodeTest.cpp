/*
 * Checks urlDecode against a table of raw strings and expected text: each percent followed by two
 * hex digits in either case becomes that byte, including a zero byte, each plus becomes a space,
 * and any percent without two hex digits after it stays as written.
 */
#include "platform/sys/UrlDecode.h"

#include <gtest/gtest.h>

#include <string>

namespace pf::sys {
namespace {

struct Case
{
    const char* raw;
    std::string text;
};

TEST(UrlDecode, DecodesHexPairsAndPlusesAndKeepsAnyOtherPercent)
{
    const Case cases[] = {
        {"", ""},
        {"media%2Fgfx%2Fui.png", "media/gfx/ui.png"},
        {"a+b++", "a b  "},
        {"%41%62%7e", "Ab~"},
        {"%2B+%2b", "+ +"},
        {"%00", std::string(1, '\0')},
        {"%", "%"},
        {"ab%4", "ab%4"},
        {"%4g%g4", "%4g%g4"},
        {"%%41", "%A"},
        {"100%", "100%"},
        {"%C3%A9t%C3%A9", "\xC3\xA9t\xC3\xA9"},
    };
    // The raw string is streamed into each failure message, so a broken row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(urlDecode(c.raw), c.text) << c.raw;
}

}  // namespace
}  // namespace pf::sys
