// How the shipped texts are written, beyond what the game needs to read them: step counts
// that read right for every number, each language's punctuation spacing, and closing lines
// that do not name the player after a kind of mask.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LangFiles.h"
#include "app/Language.h"
#include "platform/sys/Text.h"

namespace {

using namespace langdata;
using datafiles::codePoints;

constexpr char32_t kNoBreakSpace = 0x00A0;
constexpr char32_t kNarrowNoBreakSpace = 0x202F;

// Keys whose ::n:: is a number of steps (introducing takes a mask's name).
const std::vector<std::string> kStepCountKeys{"performance_better", "performance_worse", "performance_current"};

// Nouns that keep one form for every number, so "1 pas" and "7 pas" both read right.
const std::map<std::string, std::set<std::string>> kInvariantNouns{{"en", {}}, {"fr", {"pas"}}, {"de", {}}};

bool isSpace(char32_t c)
{
    return c == U' ' || c == kNoBreakSpace || c == kNarrowNoBreakSpace;
}

bool isLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// The word that follows the placeholder, or "" when a number ends its phrase.
std::string wordAfterPlaceholder(const std::string& text)
{
    const auto at = text.find("::n::");
    if (at == std::string::npos)
        return "";
    const std::vector<char32_t> rest = codePoints(text.substr(at + 5));
    std::size_t i = 0;
    while (i < rest.size() && isSpace(rest[i]))
        ++i;
    std::string word;
    for (; i < rest.size() && isLetter(rest[i]); ++i)
        word += static_cast<char>(rest[i] < 0x80 ? rest[i] : U'?');
    return word;
}

// The space a language writes before a mark: French thin no-break spaces before ? ! ;
// and a no-break space before :, English and German nothing.
std::map<char32_t, char32_t> spaceBefore(const std::string& code)
{
    if (code == "fr")
        return {{U'?', kNarrowNoBreakSpace},
                {U'!', kNarrowNoBreakSpace},
                {U';', kNarrowNoBreakSpace},
                {U':', kNoBreakSpace}};
    return {{U'?', 0}, {U'!', 0}, {U';', 0}, {U':', 0}};
}

std::string hex(char32_t c)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out = "U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += DIGITS[(c >> shift) & 0xF];
    return out;
}

using LangWording = LangFixture;

TEST_F(LangWording, StepCountsReadRightForEveryNumber)
{
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        for (const std::string& key : kStepCountKeys) {
            // "1 steps" or "1 Schritte": word the count as a label ("Fewest steps: ::n::").
            const std::string word = wordAfterPlaceholder(tables[code].at(key));
            if (!word.empty()) {
                EXPECT_TRUE(kInvariantNouns.at(code).contains(word)) << key << ": \"" << word << "\" after the count";
            }
        }
    }
}

TEST_F(LangWording, PunctuationIsSpacedAsEachLanguageWritesIt)
{
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        const std::map<char32_t, char32_t> before = spaceBefore(code);
        for (const auto& [key, text] : tables[code]) {
            // The placeholder's own colons are no punctuation.
            const std::vector<char32_t> cps = codePoints(pf::sys::replace(text, "::n::", "7"));
            for (std::size_t i = 0; i < cps.size(); ++i) {
                const char32_t c = cps[i];
                EXPECT_TRUE(c != U'\'' && c != U'"') << key << ": straight quote, write ’ or the language's quotes";
                const auto mark = before.find(c);
                if (mark == before.end())
                    continue;
                const char32_t previous = i > 0 ? cps[i - 1] : 0;
                if (mark->second != 0) {
                    EXPECT_EQ(previous, mark->second) << key << ": " << hex(mark->second) << " wanted before '"
                                                      << static_cast<char>(c) << "', found " << hex(previous);
                } else {
                    EXPECT_FALSE(isSpace(previous)) << key << ": space before '" << static_cast<char>(c) << "'";
                }
            }
        }
    }
}

TEST_F(LangWording, NoBreakSpacesOnlyHoldPunctuation)
{
    // A stray no-break space glues two words: the line cannot wrap between them.
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        const std::map<char32_t, char32_t> before = spaceBefore(code);
        for (const auto& [key, text] : tables[code]) {
            const std::vector<char32_t> cps = codePoints(text);
            for (std::size_t i = 0; i < cps.size(); ++i) {
                if (cps[i] != kNoBreakSpace && cps[i] != kNarrowNoBreakSpace)
                    continue;
                const auto mark = i + 1 < cps.size() ? before.find(cps[i + 1]) : before.end();
                EXPECT_TRUE(mark != before.end() && mark->second == cps[i])
                    << key << ": " << hex(cps[i]) << " at " << i;
            }
        }
    }
}

// A gallery name without its article, as it could stand in a sentence.
std::string bareName(const std::string& name)
{
    for (const char* article : {"The ", "Le ", "La ", "L’", "Der ", "Die ", "Das "})
        if (name.starts_with(article))
            return name.substr(std::string(article).size());
    return name;
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Whether `word` stands in `text` as a whole word, whatever the case of its ASCII letters.
bool containsWord(const std::string& text, const std::string& word)
{
    const std::string haystack = lowerAscii(text);
    const std::string needle = lowerAscii(word);
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
        const auto end = at + needle.size();
        const bool startsWord = at == 0 || !std::isalpha(static_cast<unsigned char>(haystack[at - 1]));
        const bool endsWord = end == haystack.size() || !std::isalpha(static_cast<unsigned char>(haystack[end]));
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

TEST_F(LangWording, ClosingLinesDoNotCallThePlayerAfterAMaskKind)
{
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        Language::set(code);
        const std::vector<std::string> closing = Language::getArray("end").value_or(std::vector<std::string>{});
        for (const std::string& line : closing)
            for (const std::string& icon : kindIcons()) {
                const std::string name = bareName(*Language::get("gallery_" + icon));
                EXPECT_FALSE(containsWord(line, name)) << "\"" << line << "\" names " << name;
            }
    }
}

}  // namespace
