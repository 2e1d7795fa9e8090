/*
 * Tests the built-in resource texts and MacLocale's list of supported languages, built from
 * "code:name" lines. The list also holds a default entry, which getDefault reads, and it answers
 * exists by code. MacLocale keeps static state, so it is reset around each fixture test.
 */
#include <gtest/gtest.h>

#include "app/MacLocale.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Resources.h"
#include "platform/sys/Text.h"

namespace {

class MacLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override { MacLocale::resetState(); }
    void TearDown() override { MacLocale::resetState(); }
};

// The built-in texts are compared byte for byte, trailing newline included.
TEST(BuiltInTextsTest, CarryTheLanguageListsAndTheVersion)
{
    EXPECT_EQ(pf::sys::Resources::getString("locale"), "fr:Fran\xC3\xA7"
                                                       "ais\nde:Deutsch\nen:English\ndefault:en\n");
    EXPECT_EQ(pf::sys::Resources::getString("forcelocale"), "en:fr:de\n");
    EXPECT_EQ(pf::sys::Resources::getString("version"), "1.0.3\n");
}

TEST_F(MacLocaleTest, ShippedList_GivesThreeLanguagesAndEnglishByDefault)
{
    // Splitting at "\n" leaves an empty last line, where setSupported stops. supported() is sorted
    // by code and omits the default:en line, which getDefault returns instead.
    MacLocale::setSupported(pf::sys::split(pf::sys::Resources::getString("locale").value_or(""), "\n"));
    EXPECT_EQ(MacLocale::supported(), (std::vector<std::string>{"de:Deutsch", "en:English",
                                                                "fr:Fran\xC3\xA7"
                                                                "ais"}));
    EXPECT_EQ(MacLocale::getDefault(), "en");
    EXPECT_TRUE(MacLocale::exists("fr"));
    EXPECT_FALSE(MacLocale::exists("es"));
}

// The empty second line ends the first call, so de is lost. The second call adds xx with the name
// null, replaces fr's name and drops any field after the second colon.
TEST_F(MacLocaleTest, SetSupported_StopsAtFirstEmptyLineAndOnlyAdds)
{
    MacLocale::setSupported({"fr:Fran\xC3\xA7"
                             "ais",
                             "", "de:Deutsch"});
    EXPECT_EQ(MacLocale::supported(), (std::vector<std::string>{"fr:Fran\xC3\xA7"
                                                                "ais"}));
    MacLocale::setSupported({"xx", "fr:French:extra"});
    EXPECT_EQ(MacLocale::supported(), (std::vector<std::string>{"fr:French", "xx:null"}));
}

// With no default line, getDefault throws this exact text, while name() still answers en.
TEST_F(MacLocaleTest, GetDefault_FailsWithoutDefaultEntry)
{
    MacLocale::setSupported({"en:English"});
    EXPECT_THROW(MacLocale::getDefault(), pf::Failure);
    try {
        MacLocale::getDefault();
    } catch (const pf::Failure& failure) {
        EXPECT_EQ(failure.text(), "Missing default language!");
    }
    EXPECT_EQ(MacLocale::name(), "en");
}

}  // namespace
