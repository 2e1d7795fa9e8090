/*
 * Checks the pure rules behind the credits screen: cutting the credits text into elements at
 * newlines, cutting an element into a role and its names at slashes, listing which resources to
 * look up for a language, and picking a font by size. The built-in test runs the first two over
 * each packaged credits text, so a malformed resource fails here rather than on screen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sys/Resources.h"
#include "platform/sys/Text.h"
#include "screens/AppStateCredits.h"

namespace {

// A trailing newline leaves a final empty element, and empty text still gives one empty element,
// so the list is never empty.
TEST(CreditsRules, Elements_OneALineWithTheEmptyLast)
{
    const std::vector<std::string> expected = {"A/b", "C", ""};
    // Traced: "A/b\nC\n" cuts at both newlines into "A/b", "C" and the empty remainder.
    EXPECT_EQ(creditsElements("A/b\nC\n"), expected);
    EXPECT_EQ(creditsElements(""), std::vector<std::string>{""});
}

TEST(CreditsRules, Line_RoleThenNamesOneALine)
{
    struct Case
    {
        const char* element;
        CreditsLine line;
    };
    // Only the first slash separates the role; each later slash becomes a newline in the names, so
    // empty segments survive as blank lines, e.g. "Thanks/Ann//Bob" gives names "Ann\n\nBob".
    const std::vector<Case> cases = {
        {"Music", {"Music", ""}},
        {"Music/Ann", {"Music", "Ann"}},
        {"Texts/English/Français/Deutsch", {"Texts", "English\nFrançais\nDeutsch"}},
        {"Thanks/Ann//Bob", {"Thanks", "Ann\n\nBob"}},
        {"Thanks/Ann/", {"Thanks", "Ann\n"}},
        {"/Ann", {"", "Ann"}},
        {"", {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(creditsLine(c.element), c.line) << c.element;
}

TEST(CreditsRules, Resources_TheLanguagesOwnThenTheEnglish)
{
    struct Case
    {
        pf::sys::NullableText language;
        std::vector<std::string> names;
    };
    // A language puts its own suffixed resource before the plain one, "en" included; with no
    // language only the plain "credits" is tried.
    const std::vector<Case> cases = {
        {"fr", {"credits_fr", "credits"}},
        {"de", {"credits_de", "credits"}},
        {"en", {"credits_en", "credits"}},
        {std::nullopt, {"credits"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(creditsResources(c.language), c.names) << c.language.value_or("no language");
}

TEST(CreditsRules, BuiltInCredits_EndWithTheBlankPause)
{
    for (const char* name : {"credits", "credits_fr", "credits_de"}) {
        SCOPED_TRACE(name);
        const auto text = pf::sys::Resources::getString(name);
        ASSERT_TRUE(text.has_value());
        const std::vector<std::string> elements = creditsElements(*text);
        // At least one real line plus the empty element that a final newline leaves.
        ASSERT_GE(elements.size(), 2u);
        EXPECT_EQ(elements.back(), "");
        // Line endings must be bare newlines.
        EXPECT_EQ(text->find('\r'), std::string::npos);
        // Every element except the empty last one needs both a role and at least some names.
        for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
            const CreditsLine line = creditsLine(elements[i]);
            EXPECT_FALSE(line.role.empty()) << "line " << i;
            EXPECT_FALSE(line.names.empty()) << "line " << i;
        }
    }
}

// Up to and including 700 the "_lowres" files are chosen, from 701 the full ones; the flag picks
// between the two faces.
TEST(CreditsRules, Fonts_LowResolutionUpTo700Pixels)
{
    EXPECT_EQ(creditsFont(true, 700), "assets/fonts/ubuntu_big_lowres");
    EXPECT_EQ(creditsFont(false, 700), "assets/fonts/ubuntip_lowres");
    EXPECT_EQ(creditsFont(true, 701), "assets/fonts/ubuntu_big");
    EXPECT_EQ(creditsFont(false, 800), "assets/fonts/ubuntip");
}

}  // namespace
