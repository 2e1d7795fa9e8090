/*
 * Tests the Language tables: parsing "key=text" lines, failure messages that show a bad line in
 * printable form, loading several languages in turn, choosing the current language, plain and
 * array lookups, scripted random draws and placeholder formatting. Language holds static state, so
 * each test starts and ends with resetState.
 */
#include <gtest/gtest.h>

#include "FailureText.h"
#include "app/Language.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Random.h"

namespace {

class LanguageTest : public ::testing::Test
{
protected:
    void SetUp() override { Language::resetState(); }
    void TearDown() override { Language::resetState(); }
};

// The key is the text before the first '=', kept with its blanks. The text runs up to the next '='
// or '#', so "key=a=b" gives "a" and "50# of them" gives "50"; a trailing \r stays in the text.
TEST_F(LanguageTest, Parse_LinesAsStored)
{
    struct Case
    {
        const char* line;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"title=Masks", "title", "Masks"}, {"title = Masks", "title ", " Masks"},
        {"key=a=b", "key", "a"},           {"key=", "key", ""},
        {"key=50# of them", "key", "50"},  {"a b=c", "a b", "c"},
        {"cr=text\r", "cr", "text\r"},
    };
    for (const Case& c : cases) {
        const Language::Table table = Language::parse(c.line);
        ASSERT_EQ(table.size(), 1u) << c.line;
        EXPECT_EQ(table.begin()->first, c.key) << c.line;
        EXPECT_EQ(table.begin()->second, c.text) << c.line;
    }
}

// Lines that are blank or start with '#' after blanks are skipped, and a later x replaces an
// earlier one, leaving 3.
TEST_F(LanguageTest, Parse_SkipsBlankAndCommentLines_LaterKeyWins)
{
    const Language::Table table = Language::parse("   # a note\n   \n\nx=1\n#x=2\nx=3\n");
    EXPECT_EQ(table, (Language::Table{{"x", "3"}}));
}

// A line with no '=' before its '#' is malformed. The 1-based line number counts skipped lines
// too, the file name appears when given, and the line is shown with its blanks.
TEST_F(LanguageTest, Parse_RejectsALineWithoutSeparatorBeforeComment)
{
    EXPECT_EQ(failureOf([] { Language::parse("ok=1\nnote # with = sign\n"); }),
              "Malformed data (miss '=' char) in line 2 :\nnote # with = sign");
    EXPECT_EQ(failureOf([] { Language::parse("# note\n\n  lonely  \n", "de.lang"); }),
              "Malformed data (miss '=' char) in de.lang line 3 :\n  lonely  ");
}

// A damaged or binary file is shown as text a terminal prints as it is: control bytes and
// bytes that are no UTF-8 written as \xNN, a long line cut. UTF-8 text stays as it is.
TEST_F(LanguageTest, Parse_MalformedLineIsShownPrintable)
{
    // Each line has no '=', so it fails. Control bytes, DEL, CR and bytes that are not well-formed
    // UTF-8 are written as uppercase \xNN, and a 400-character line is cut to 160 characters plus
    // "...".
    struct Case
    {
        std::string line;
        std::string shown;
    };
    // The second line is built with an explicit length of 10 so that its embedded NUL stays in the
    // string.
    const Case cases[] = {
        {"Fran\xC3\xA7"
         "ais \xE2\x82\xAC \xF0\x9F\x8E\xAD",
         "Fran\xC3\xA7"
         "ais \xE2\x82\xAC \xF0\x9F\x8E\xAD"},
        {std::string("a\0b\x1B[2Jc\x7F\r", 10), "a\\x00b\\x1B[2Jc\\x7F\\x0D"},
        {"\x89PNG\xFF\xC3(\xC0\xAF\xED\xA0\x80", "\\x89PNG\\xFF\\xC3(\\xC0\\xAF\\xED\\xA0\\x80"},
        {std::string(400, 'x'), std::string(160, 'x') + "..."},
    };
    for (const Case& c : cases) {
        const std::string failure = failureOf([&c] { Language::parse(c.line, "en.lang"); });
        EXPECT_EQ(failure, "Malformed data (miss '=' char) in en.lang line 1 :\n" + c.shown);
    }
}

// Files are loaded in the order given: de succeeds, en fails and is named en.lang after its code,
// and fr is never reached. No language becomes current, so get fails.
TEST_F(LanguageTest, Load_MalformedFileKeepsEarlierFilesAndSelectsNothing)
{
    EXPECT_EQ(failureOf([] {
                  Language::load({{"de", "a=1"}, {"en", "a=2\nbad"}, {"fr", "a=2"}});
              }),
              "Malformed data (miss '=' char) in en.lang line 2 :\nbad");
    EXPECT_TRUE(Language::has("de"));
    EXPECT_FALSE(Language::has("en"));
    EXPECT_FALSE(Language::has("fr"));
    EXPECT_EQ(failureOf([] { Language::get("a"); }), "Please set a language first");
}

// get and getArray fail until a language is set. After the load, the current language is en, not
// the first listed, de. A '/' in a text reads back as a newline, an empty text as "" and a missing
// key as null.
TEST_F(LanguageTest, SetAndGet)
{
    EXPECT_EQ(failureOf([] { Language::get("title"); }), "Please set a language first");
    EXPECT_EQ(failureOf([] { Language::getArray("title"); }), "Please set a language first");
    Language::load(
        {{"de", "title=Masken"}, {"en", "title=Masks\nintro=First line/second line\nempty="}, {"fr", "title=Masques"}});
    EXPECT_EQ(Language::currentLanguage(), "en");
    EXPECT_EQ(Language::get("title"), "Masks");
    EXPECT_EQ(Language::get("intro"), "First line\nsecond line");
    EXPECT_EQ(Language::get("empty"), "");
    EXPECT_EQ(Language::get("missing"), std::nullopt);

    // Setting an unknown code throws and leaves the current language at en.
    EXPECT_EQ(failureOf([] { Language::set("es"); }), "Unkwnown Language : es");
    EXPECT_EQ(Language::currentLanguage(), "en");
    Language::set("fr");
    EXPECT_EQ(Language::get("title"), "Masques");
}

// An array text lists member names separated by commas, and each member's text is stored under
// "key-member". Blanks and a trailing \r are trimmed, and a listed member with no entry, such as
// end-b, is left out. A text whose members are not found comes back whole for tip and long but as
// an empty list for tip2, and a missing key gives null.
TEST_F(LanguageTest, GetArray_MembersOrSingleLongText)
{
    Language::load({{"en", "end=a,b\nend-a=Hello/world\n"
                           "haiku= one , two\nhaiku-one= first \r\nhaiku-two=second/line\n"
                           "tip=Press the key to move\ntip2=short\n"
                           "long=A long text/on two lines\n"}});
    EXPECT_EQ(Language::getArray("end"), (std::vector<std::string>{"Hello\nworld"}));
    EXPECT_EQ(Language::getArray("haiku"), (std::vector<std::string>{"first", "second\nline"}));
    EXPECT_EQ(Language::getArray("tip"), (std::vector<std::string>{"Press the key to move"}));
    EXPECT_EQ(Language::getArray("tip2"), std::vector<std::string>{});
    EXPECT_EQ(Language::getArray("long"), (std::vector<std::string>{"A long text\non two lines"}));
    EXPECT_EQ(Language::getArray("nothing"), std::nullopt);
}

// Random is scripted so that the three draws fall on fixed members, then restored before the cases
// that must give null: tip has no member entries and missing has no key.
TEST_F(LanguageTest, GetRandomValue_DrawsAMemberOrNull)
{
    Language::load({{"en", "pick=a,b,c\npick-a=one\npick-b=two\npick-c=three\ntip=short\n"}});
    pf::sys::Random::script({0, 4, 2}, {});
    EXPECT_EQ(Language::getRandomValue("pick"), "one");
    EXPECT_EQ(Language::getRandomValue("pick"), "two");
    EXPECT_EQ(Language::getRandomValue("pick"), "three");
    pf::sys::Random::restore();
    EXPECT_EQ(Language::getRandomValue("tip"), std::nullopt);
    EXPECT_EQ(Language::getRandomValue("missing"), std::nullopt);
}

// Each occurrence of ::name:: is replaced by the text of that map value, and an unknown name such
// as ::x:: stays. Null, double, bool and string values print as null, 2.5, true and the string
// itself, and a value that is not a map leaves the text unchanged.
TEST_F(LanguageTest, Format_FillsNamedPlaceholders)
{
    pf::sys::ValueMap data;
    data.set("n", 3);
    data.set("total", 50);
    EXPECT_EQ(Language::format("Level ::n:: of ::total::, ::n:: again ::x::", pf::sys::Value(data)),
              "Level 3 of 50, 3 again ::x::");

    pf::sys::ValueMap odd;
    odd.set("n", pf::sys::Value());
    odd.set("f", 2.5);
    odd.set("b", true);
    odd.set("s", "text");
    EXPECT_EQ(Language::format("::n::|::f::|::b::|::s::", pf::sys::Value(odd)), "null|2.5|true|text");
    EXPECT_EQ(Language::format("Level ::n::", pf::sys::Value()), "Level ::n::");
}

}  // namespace
