/*
 * Checks how AppStateChooseLanguage::entriesOf turns a locale text into language entries and how
 * languageLabel capitalises a name. Entries are flattened to strings so each table case compares
 * as one vector. The built-in "locale" resource is then pinned to its three entries in listed
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/Resources.h"
#include "screens/AppStateChooseLanguage.h"

namespace {

using Entry = AppStateChooseLanguage::Entry;

// Joins each entry's code and label with "=" in entry order, so an entry with no label shows as
// "zz=".
std::vector<std::string> flatten(const std::vector<Entry>& entries)
{
    std::vector<std::string> out;
    for (const Entry& entry : entries)
        out.push_back(entry.code + "=" + entry.label);
    return out;
}

TEST(LanguageEntriesTest, EntriesOf_LocaleTextTable)
{
    // As the third case expects, "xx:lower" comes back labelled "Lower", and a line "zz" with no
    // colon yields an empty label.
    const struct
    {
        const char* locale;
        std::vector<std::string> entries;
    } cases[] = {
        {"fr:Français\nde:Deutsch\nen:English\ndefault:en\n", {"fr=Français", "de=Deutsch", "en=English"}},
        // The last two lines are left out by their count alone, whatever they hold.
        {"fr:Français\nde:Deutsch\nen:English\ndefault:en", {"fr=Français", "de=Deutsch"}},
        {"xx:lower\nyy:\xc3\xa9tranger\nzz\ndefault:xx\n", {"xx=Lower", "yy=\xc3\xa9tranger", "zz="}},
        {"default:en\n", {}},
        {"\n", {}},
        {"", {}},
        {"en:English\n\n", {"en=English"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flatten(AppStateChooseLanguage::entriesOf(c.locale)), c.entries) << c.locale;
}

TEST(LanguageEntriesTest, EntriesOf_BuiltInList_ThreeLanguagesInItsOwnOrder)
{
    const auto locale = pf::sys::Resources::getString("locale");
    ASSERT_TRUE(locale);
    const auto entries = AppStateChooseLanguage::entriesOf(*locale);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].code, "fr");
    EXPECT_EQ(entries[1].code, "de");
    EXPECT_EQ(entries[1].label, "Deutsch");
    EXPECT_EQ(entries[2].code, "en");
    EXPECT_EQ(entries[2].label, "English");
}

TEST(LanguageEntriesTest, LanguageLabel_UpperCasesOnlyALeadingAsciiLetter)
{
    const struct
    {
        const char* name;
        const char* label;
    } cases[] = {
        {"deutsch", "Deutsch"},
        {"English", "English"},
        {"a", "A"},
        {"z", "Z"},
        {"", ""},
        {"1st", "1st"},
        {"`x", "`x"},
        {"{x", "{x"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
    };
    // Only a leading a to z is raised: the backtick and brace just outside that range, a digit, a
    // UTF-8 lead byte and the empty name all come back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(languageLabel(c.name), c.label) << c.name;
}

}  // namespace
