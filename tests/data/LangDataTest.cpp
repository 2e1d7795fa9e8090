// Checks on the shipped language files and the credits, read through the game's own
// Language tables, so a text that would be cut, missing or empty fails here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LangFiles.h"
#include "app/Language.h"
#include "app/MacLocale.h"
#include "level/Chapter.h"
#include "platform/sys/Text.h"

namespace {

using namespace langdata;

// Keys read whole with Language.get.
const std::vector<std::string> kTextKeys{
    "default_layout",
    "error",
    "loading",
    "subtitle",
    "menu_play",
    "menu_options",
    "menu_credits",
    "menu_quit",
    "menu_reset",
    "menu_back",
    "option_lang",
    "confirm",
    "difficulty_easy",
    "difficulty_medium",
    "difficulty_hard",
    "visual_mode_easy",
    "visual_mode_medium",
    "visual_mode_hard",
    "visual_mode_help_easy",
    "visual_mode_help_medium",
    "visual_mode_help_hard",
    "play_choice",
    "play_help",
    "play_labyrinth",
    "play_rainbow",
    "play_shadow",
    "play_replay",
    "play_gallery",
    "play_back",
    "replay_choose",
    "help_replay",
    "performance_current",
    "introducing",
    "tutorial_firstStep",
    "tutorial_seenStartActive",
    "activate",
    "mode_iron",
    "mode_iron_ok",
    "mode_weird",
    "mode_backtostart",
    "mode_pause",
    "mode_eject",
    "backtostart",
    "gather",
    "find_pair",
    "found_all_masks",
    "access_rainbow",
    "access_shadow",
    "performance_better",
    "performance_same",
    "performance_worse",
    "timeup",
    "escape_continue",
    "escape_abandon",
    "escape_back",
    "escape_quit",
};

// Keys read as lists (shown in turn, or one picked at random).
const std::vector<std::string> kListKeys{
    "game_intro",
    "end",
    "it",
    "intro_rainbow",
    "intro_shadow",
    "outro_rainbow",
    "outro_shadow",
    "tutorial_seenStart",
    "tutorial_seenNeutral",
    "tutorial_seenColor",
    "tutorial_seenMean",
    "mode_broken",
    "win",
};

// Keys formatted with the field n.
const std::vector<std::string> kPlaceholderKeys{"introducing", "performance_better", "performance_worse",
                                                "performance_current"};

// The built-in credits of each language.
const std::vector<std::string> kCredits{"credits", "credits_fr", "credits_de"};

// Names the credits show alike in every language.
const std::set<std::string> kUntranslated{"Quarnvale",
                                          "English",
                                          "Français",
                                          "Deutsch",
                                          "Google Corporation",
                                          "Philipp H. Poll",
                                          "Bitstream, Inc.",
                                          "SDL2",
                                          "libpng",
                                          "SDL2_mixer",
                                          "pugixml",
                                          "nlohmann-json",
                                          "libmd",
                                          "zlib",
                                          "libdeflate",
                                          "libvorbis",
                                          "libogg",
                                          "cairo",
                                          "fontconfig",
                                          "FreeType",
                                          "HarfBuzz",
                                          "GoogleTest",
                                          "GoogleMock",
                                          "Google Benchmark",
                                          "libFuzzer",
                                          "CMake",
                                          "Ninja",
                                          "GCC",
                                          "Clang"};

using LangData = LangFixture;

// Each absent key is prefixed with a space, so an empty result means nothing is missing, and the
// failure message names every missing key.
std::string missingIn(const Language::Table& table, const std::set<std::string>& keys)
{
    std::string missing;
    for (const std::string& key : keys)
        if (table.find(key) == table.end())
            missing += " " + key;
    return missing;
}

TEST_F(LangData, FilesAreUtf8WithLineFeedsOnly)
{
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        const std::string raw = readFile(langPath(code));
        std::vector<char32_t> cps;
        // The decoded code points are not used; only whether the text is well-formed matters.
        EXPECT_TRUE(decodeUtf8(raw, cps)) << "not UTF-8";
        EXPECT_EQ(raw.find('\r'), std::string::npos) << "carriage return found";
        // A last line without a line feed fails, and so does an empty file.
        EXPECT_TRUE(raw.ends_with('\n')) << "last line has no line feed";
    }
}

TEST_F(LangData, AllThreeFilesHoldTheSameKeys)
{
    // Builds the union of keys across all tables, so a key present in only one language shows up
    // as missing from the others.
    std::set<std::string> all;
    for (const auto& [code, table] : tables)
        for (const auto& [key, text] : table)
            all.insert(key);
    for (const auto& [code, table] : tables)
        EXPECT_EQ(missingIn(table, all), "") << code << " lacks these keys";
}

TEST_F(LangData, KeysAndTextsAreWrittenCleanly)
{
    for (const auto& [code, table] : tables) {
        SCOPED_TRACE(code);
        for (const auto& [key, text] : table) {
            // A one-character key would remap the key binding of that character.
            EXPECT_GT(key.size(), 1u) << "one-character key " << key;
            EXPECT_EQ(pf::sys::trim(key), key) << "blank around key '" << key << "'";
            EXPECT_EQ(pf::sys::trim(text), text) << "blank around the text of " << key;
            EXPECT_FALSE(text.empty()) << "empty text for " << key;
            // '/' breaks a line, so "//" would leave an empty line between its two halves.
            EXPECT_EQ(text.find("//"), std::string::npos) << "empty line inside " << key;
        }
    }
}

TEST_F(LangData, NoTextIsCutAndNoKeyIsWrittenTwice)
{
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        const std::vector<std::string> fileLines = lines(readFile(langPath(code)));
        for (const auto& [key, text] : tables[code]) {
            // A "#" or a second "=" in a line drops the rest of its text: the stored
            // pair would then no longer be a whole line of the file.
            const std::string whole = key + "=" + text;
            int exact = 0;
            int sameKey = 0;
            for (const std::string& line : fileLines) {
                // A cut text matches no line, so exact stays 0. sameKey counts every line written
                // as "key=", so a key written twice gives 2.
                exact += line == whole ? 1 : 0;
                sameKey += line.starts_with(key + "=") ? 1 : 0;
            }
            EXPECT_EQ(exact, 1) << "the text of " << key << " is cut or missing";
            EXPECT_EQ(sameKey, 1) << key << " is written " << sameKey << " times";
        }
    }
}

TEST_F(LangData, EveryTextTheGameReadsExists)
{
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        // Language::set picks the language that Language::get and getArray read from, so it runs
        // before each language's lookups.
        Language::set(code);
        std::vector<std::string> keys = kTextKeys;
        // Each gallery icon adds a gallery_ key, and each kind icon adds a desc_ key.
        for (const std::string& icon : galleryIcons())
            keys.push_back("gallery_" + icon);
        for (const std::string& icon : kindIcons())
            keys.push_back("desc_" + icon);
        for (const std::string& key : keys) {
            const pf::sys::NullableText text = Language::get(key);
            // ASSERT ends the whole test at the first missing key, leaving later keys and
            // languages unchecked.
            ASSERT_TRUE(text.has_value()) << "missing " << key;
            EXPECT_FALSE(pf::sys::trim(*text).empty()) << "blank " << key;
        }
    }
}

TEST_F(LangData, EveryListTheGameReadsHasMembers)
{
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        Language::set(code);
        std::vector<std::string> keys = kListKeys;
        for (const std::string& icon : galleryIcons())
            keys.push_back("gallery_desc_" + icon);
        // Level intro/ and outro/ keys without a '-' are read as lists; keys with a '-' are list
        // members.
        for (const auto& [key, text] : tables[code])
            if (key.starts_with("intro/") || key.starts_with("outro/"))
                if (key.find('-') == std::string::npos)
                    keys.push_back(key);
        for (const std::string& key : keys) {
            const auto list = Language::getArray(key);
            ASSERT_TRUE(list.has_value()) << "missing list " << key;
            EXPECT_FALSE(list->empty()) << key << " gives an empty list";
            for (const std::string& member : *list)
                EXPECT_FALSE(pf::sys::trim(member).empty()) << "blank member in " << key;
        }
    }
}

TEST_F(LangData, ListsNameOnlyMembersThatExistAndEveryMemberIsNamed)
{
    for (const auto& [code, table] : tables) {
        SCOPED_TRACE(code);
        Language::set(code);
        for (const auto& [key, text] : table) {
            // rfind takes the last '-', so "intro/a-b-c" belongs to "intro/a-b" as member "c".
            const auto dash = key.rfind('-');
            if (dash == std::string::npos)
                continue;
            const auto owner = table.find(key.substr(0, dash));
            ASSERT_NE(owner, table.end()) << key << " belongs to no list";
            // The owner's text is a comma-separated list of member names.
            const std::vector<std::string> named = pf::sys::split(pf::sys::trim(owner->second), ",");
            bool isNamed = false;
            for (const std::string& member : named)
                isNamed = isNamed || pf::sys::trim(member) == key.substr(dash + 1);
            EXPECT_TRUE(isNamed) << key << " is not named by " << owner->first;
            // When getArray returns fewer members than the text names, the test reads it as a
            // named member that does not exist.
            EXPECT_EQ(Language::getArray(owner->first)->size(), named.size())
                << owner->first << " names a missing member";
        }
    }
}

TEST_F(LangData, PlaceholdersStandWhereTheGameFormats)
{
    for (const auto& [code, table] : tables) {
        SCOPED_TRACE(code);
        Language::set(code);
        for (const std::string& key : kPlaceholderKeys) {
            // value_or("") turns a missing key into a failed find instead of dereferencing an
            // empty value.
            const std::string text = Language::get(key).value_or("");
            EXPECT_NE(text.find("::n::"), std::string::npos) << key << " has no ::n::";
        }
        // Nothing else is formatted, so any other "::" would show as it is.
        for (const auto& [key, text] : table) {
            const bool formatted =
                std::find(kPlaceholderKeys.begin(), kPlaceholderKeys.end(), key) != kPlaceholderKeys.end();
            if (!formatted) {
                EXPECT_EQ(text.find("::"), std::string::npos) << key << " holds a placeholder nobody fills";
            }
        }
    }
}

TEST_F(LangData, TextsAtTheFootOfTheStageHoldOneLine)
{
    // The help lines sit 50 or 60 pixels above the bottom edge: a second line would fall off.
    std::vector<std::string> keys{"activate", "find_pair", "tutorial_firstStep", "play_help", "help_replay"};
    for (const std::string& icon : kindIcons())
        keys.push_back("desc_" + icon);
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        Language::set(code);
        for (const std::string& key : keys)
            EXPECT_EQ(Language::get(key).value_or("").find('\n'), std::string::npos) << key;
    }
}

TEST_F(LangData, DefaultLayoutIsTheKeyboardOfEachLanguage)
{
    // French expects zqsd, the AZERTY positions of wasd; English and German both expect wasd.
    const std::map<std::string, std::string> expected{{"en", "wasd"}, {"fr", "zqsd"}, {"de", "wasd"}};
    for (const auto& [code, layout] : expected) {
        Language::set(code);
        EXPECT_EQ(Language::get("default_layout"), layout) << code;
    }
}

TEST_F(LangData, EveryOfferedLanguageHasAFile)
{
    // MacLocale state is reset before and after, so the supported list set here does not carry
    // into other tests.
    MacLocale::resetState();
    MacLocale::setSupported(lines(readFile(resourcePath("locale"))));
    for (const std::string& entry : MacLocale::supported()) {
        // Only the part before the first ':' of each supported entry is checked as a language
        // code.
        const std::string code = pf::sys::split(entry, ":").front();
        EXPECT_TRUE(Language::has(code)) << entry;
    }
    // forcelocale holds ':'-separated codes; each one is trimmed, so a trailing line feed is not
    // part of the code.
    for (const std::string& code : pf::sys::split(readFile(resourcePath("forcelocale")), ":"))
        EXPECT_TRUE(Language::has(pf::sys::trim(code))) << code;
    MacLocale::resetState();
}

TEST_F(LangData, LevelTextsBelongToQuestLevels)
{
    const fs::path catalogue = fs::path(OM_SOURCE_DIR) / "media" / "levels" / "chapters.chap";
    std::set<std::string> levelKeys;
    for (const auto& chapter : Chapter::getChapters(std::string("chapters"), readFile(catalogue)))
        for (const auto& level : chapter->levels.value_or(std::vector<std::shared_ptr<LevelRecord>>{})) {
            levelKeys.insert(level->intro.value_or(""));
            levelKeys.insert(level->outro.value_or(""));
        }
    // Chapter state is reset once the catalogue has been read.
    Chapter::resetState();
    // Only the English table is checked here, because AllThreeFilesHoldTheSameKeys already ties
    // the other languages to the same keys.
    for (const auto& [key, text] : tables["en"]) {
        const bool levelText = key.starts_with("intro/") || key.starts_with("outro/");
        if (levelText && key.find('-') == std::string::npos) {
            EXPECT_TRUE(levelKeys.count(key)) << key << " names no level of the quest";
        }
    }
}

TEST(CreditsData, ElementsAreRolesWithNamesAndEndWithOnePause)
{
    for (const std::string& name : kCredits) {
        SCOPED_TRACE(name);
        const std::string credits = readFile(resourcePath(name));
        std::vector<char32_t> cps;
        EXPECT_TRUE(decodeUtf8(credits, cps)) << "not UTF-8";
        EXPECT_EQ(credits.find('\r'), std::string::npos);
        // A file that ends with a line feed yields a final empty element, which the check below
        // requires.
        const std::vector<std::string> elements = lines(credits);
        ASSERT_GE(elements.size(), 2u);
        EXPECT_EQ(elements.back(), "") << "the credits must end with one line feed";
        // The final empty element is skipped, so any other empty element is a blank pause inside
        // the credits.
        for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
            SCOPED_TRACE(elements[i]);
            const std::vector<std::string> fields = pf::sys::split(elements[i], "/");
            EXPECT_FALSE(elements[i].empty()) << "blank pause inside the credits";
            EXPECT_FALSE(fields.front().empty()) << "element without a role";
            // At most six fields: a role and up to five names.
            EXPECT_LE(fields.size(), 6u) << "too many names for one screen";
            for (const std::string& field : fields)
                EXPECT_EQ(pf::sys::trim(field), field) << "blank around a field";
        }
    }
}

TEST(CreditsData, EveryLanguageCreditsAllAndCyclesAsLong)
{
    // The same elements with the same number of names, the names of our tools and of the
    // libraries written alike, so no language drops or misspells one.
    const std::vector<std::string> english = lines(readFile(resourcePath("credits")));
    for (const std::string& name : kCredits) {
        SCOPED_TRACE(name);
        const std::vector<std::string> elements = lines(readFile(resourcePath(name)));
        ASSERT_EQ(elements.size(), english.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const std::vector<std::string> fields = pf::sys::split(elements[i], "/");
            const std::vector<std::string> englishFields = pf::sys::split(english[i], "/");
            ASSERT_EQ(fields.size(), englishFields.size()) << english[i];
            // Field 0 is the role and may be translated; only names listed in kUntranslated, such
            // as "SDL2", must match the English exactly.
            for (std::size_t f = 1; f < fields.size(); ++f)
                if (kUntranslated.contains(englishFields[f])) {
                    EXPECT_EQ(fields[f], englishFields[f]) << english[i];
                }
        }
    }
}

}  // namespace
