/*
 * Checks how NSDictionary reads property-list text, and how its mutators and class-level
 * constructors behave. Two helpers support this: one wraps a body in plist tags and reads it, and
 * the other turns a thrown pf::Failure into its message. Most tests parse a small dict and query
 * valueForKey, count or allKeys. A parameterized suite checks how integer, real and string
 * contents are converted. The other tests fix the reader's ordering rules: a key after a key, a
 * value before any key, a later key overwriting an earlier one, the last top-level list winning,
 * and the MAX_DEPTH limit on nesting.
 */
#include "ParticleEngine/NSDictionary.h"
#include "ParticleEngine/PlistMap.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Hands document text, not a path, to dictionaryWithContentsFromFile, with the body wrapped in a
// plist root element.
std::shared_ptr<NSDictionary> read(const std::string& body)
{
    return NSDictionary::dictionaryWithContentsFromFile("<plist>" + body + "</plist>");
}

// Returns the exact message of the pf::Failure the read throws, so tests can compare it with
// EXPECT_EQ. A successful read gives the marker "(no failure)", and any other exception type
// propagates and fails the test.
std::string failureOf(const std::string& body)
{
    try {
        read(body);
    } catch (const pf::Failure& failure) {
        return failure.text();
    }
    return "(no failure)";
}

}  // namespace

TEST(NSDictionaryRead, NumbersAndMissingKeys)
{
    const auto d =
        read("<dict><key>maxParticles</key><real>50</real><key>emitterType</key><integer>1</integer></dict>");
    ASSERT_TRUE(d->valueForKey("maxParticles").isReal());
    EXPECT_EQ(d->valueForKey("maxParticles").asNumber(), 50.0);
    ASSERT_TRUE(d->valueForKey("emitterType").isInt());
    EXPECT_EQ(d->valueForKey("emitterType").asInt(), 1);
    // A key absent from the text reads as a null value rather than throwing.
    EXPECT_TRUE(d->valueForKey("angle").isNull());
    EXPECT_EQ(d->count(), 2);
    // count and getLength agree, and both count the two stored keys.
    EXPECT_EQ(d->getLength(), 2);
}

TEST(NSDictionaryRead, BooleanStoresNothingAndTheNextKeyIsAKeyAgain)
{
    // <true/> stores nothing under "a", so allKeys holds only "b". The reader expects a key again
    // after it; otherwise "b" would be taken as a value.
    const auto d = read("<dict><key>a</key><true/><key>b</key><string>v</string></dict>");
    EXPECT_FALSE(d->valueForKey("a").isText());
    EXPECT_EQ(d->allKeys().size(), 1u);
    EXPECT_EQ(d->valueForKey("b").asText(), "v");
}

TEST(NSDictionaryRead, KeyAfterKeyIsAValueAndTheNextValueGoesToTheNullKey)
{
    // The second <key> is consumed as the value of "a", yet neither "a" nor "b" gets an entry. The
    // following string lands under the null key, so there is exactly one entry.
    const auto d = read("<dict><key>a</key><key>b</key><string>v</string></dict>");
    EXPECT_TRUE(d->valueForKey("a").isNull());
    EXPECT_TRUE(d->valueForKey("b").isNull());
    EXPECT_EQ(d->valueForKey(std::nullopt).asText(), "v");
    EXPECT_EQ(d->count(), 1);
}

TEST(NSDictionaryRead, ValueBeforeAnyKeyIsUnderTheNullKeyNotTheEmptyOne)
{
    // The first integer comes before any key and is stored under std::nullopt. The empty key "" is
    // a separate entry holding 5, so the count is two.
    const auto d = read("<dict><integer>4</integer><key></key><integer>5</integer></dict>");
    EXPECT_EQ(d->valueForKey(std::nullopt).asInt(), 4);
    EXPECT_EQ(d->valueForKey("").asInt(), 5);
    EXPECT_EQ(d->count(), 2);
}

TEST(NSDictionaryRead, ArrayIsReadLikeADictionary)
{
    // An array is parsed by the dictionary rules, so both strings go under the null key. The
    // second overwrites the first, leaving a one-entry map holding "y".
    const auto d = read("<dict><key>list</key><array><string>x</string><string>y</string></array></dict>");
    const PlistValue list = d->valueForKey("list");
    ASSERT_TRUE(list.isMap());
    EXPECT_EQ(list.asMap().size(), 1u);
    EXPECT_EQ(list.asMap().get(std::nullopt).asText(), "y");
}

TEST(NSDictionaryRead, NestedDictionaryIsAMapReadByTheSameRules)
{
    // In the inner dict, <true/> under "n" stores nothing, so the inner map has size one.
    const auto d = read("<dict><key>inner</key><dict><key>k</key><real>1.5</real><key>n</key><true/></dict></dict>");
    const PlistMap& inner = d->valueForKey("inner").asMap();
    EXPECT_EQ(inner.get("k").asNumber(), 1.5);
    EXPECT_EQ(inner.size(), 1u);
}

// One row of the conversion table: the element name, its raw content, the expected kind, and the
// expected number or text for that kind.
struct Conversion
{
    const char* element;
    const char* content;
    const char* kind;  // "int", "null", "real", "nan", "text"
    // For "int" this is compared after a cast to int, and for "real" it is compared exactly; the
    // other kinds ignore it.
    double number;
    const char* textValue;
};

class NSDictionaryConversion : public ::testing::TestWithParam<Conversion>
{};

TEST_P(NSDictionaryConversion, StoresTheConvertedValue)
{
    const Conversion& c = GetParam();
    const std::string element = c.element;
    // The content is spliced in raw, so its whitespace, entities, comments and CDATA reach the
    // parser unchanged.
    const auto d = read("<dict><key>v</key><" + element + ">" + c.content + "</" + element + "></dict>");
    const PlistValue v = d->valueForKey("v");
    const std::string kind = c.kind;
    // Each branch checks the stored value against the row's kind; "null" also confirms the key was
    // kept holding null.
    if (kind == "int") {
        ASSERT_TRUE(v.isInt());
        EXPECT_EQ(v.asInt(), static_cast<int>(c.number));
    } else if (kind == "null") {
        EXPECT_TRUE(v.isNull());
        EXPECT_EQ(d->count(), 1);  // the key is there, holding null
    } else if (kind == "real") {
        ASSERT_TRUE(v.isReal());
        EXPECT_EQ(v.asNumber(), c.number);
    } else if (kind == "nan") {
        ASSERT_TRUE(v.isReal());
        EXPECT_TRUE(std::isnan(v.asNumber()));
    } else {
        ASSERT_TRUE(v.isText());
        EXPECT_EQ(v.asText(), c.textValue);
    }
}

// Integers accept a 0x or 0X prefix ("0x1F" gives 31) and read a leading number before junk ("
// -12abc" gives -12). Content with no digits, or no content, gives null. A real with no number
// gives NaN, not null. Strings keep whitespace and decode entities. Only the first child node
// counts: "a<!--c-->b" gives "a", "<!--c-->b" gives the comment text "c", and CDATA is taken
// verbatim.
INSTANTIATE_TEST_SUITE_P(
    Values, NSDictionaryConversion,
    ::testing::Values(
        Conversion{"integer", "0x1F", "int", 31, ""}, Conversion{"integer", "0X10", "int", 16, ""},
        Conversion{"integer", " -12abc", "int", -12, ""}, Conversion{"integer", "abc", "null", 0, ""},
        Conversion{"integer", "", "null", 0, ""}, Conversion{"real", "abc", "nan", 0, ""},
        Conversion{"real", " 2.5", "real", 2.5, ""}, Conversion{"real", "1e3x", "real", 1000, ""},
        Conversion{"real", "-0.25", "real", -0.25, ""}, Conversion{"string", "  spaced \n", "text", 0, "  spaced \n"},
        Conversion{"string", "a &amp; b", "text", 0, "a & b"}, Conversion{"string", "", "text", 0, ""},
        Conversion{"string", "a<!--c-->b", "text", 0, "a"}, Conversion{"string", "<!--c-->b", "text", 0, "c"},
        Conversion{"string", "<![CDATA[<x>]]>y", "text", 0, "<x>"}, Conversion{"integer", "7<!--c-->1", "int", 7, ""}));

TEST(NSDictionaryRead, KeysAreNotTrimmed)
{
    // Key text is used untrimmed, so the leading space is part of the key.
    const auto d = read("<dict><key> padded</key><integer>1</integer></dict>");
    EXPECT_TRUE(d->valueForKey("padded").isNull());
    EXPECT_EQ(d->valueForKey(" padded").asInt(), 1);
}

TEST(NSDictionaryRead, DateIsRewrittenAndReadInLocalTime)
{
    // The date text is rewritten before parsing, and the result is formatted as local time.
    // toString therefore shows the input's fields with the T and Z gone.
    const auto d = read("<dict><key>when</key><date>2011-03-05T10:20:30Z</date></dict>");
    const pf::sys::Date when = d->valueForKey("when").asDate();
    EXPECT_EQ(when.toString(), "2011-03-05 10:20:30");
}

TEST(NSDictionaryRead, DateOfAnotherLengthFailsWithTheRewrittenText)
{
    // A date missing its seconds is rejected, and the message shows the rewritten text: T turned
    // into a space and Z dropped.
    EXPECT_EQ(failureOf("<dict><key>when</key><date>2011-03-05T10:20Z</date></dict>"),
              "Invalid date format : 2011-03-05 10:20");
}

TEST(NSDictionaryRead, DataIsKeptAsItsFirstChildNodeUndecoded)
{
    // Each case gives the content of <data>, then the kind and value of the first child node the
    // reader keeps. The text is never decoded, a comment splitting it keeps only the first part,
    // and a child element has an empty value.
    const struct
    {
        const char* content;
        pf::sys::Xml::Kind kind;
        const char* value;
    } cases[] = {
        {"SGVsbG8=", pf::sys::Xml::Kind::Text, "SGVsbG8="},
        {"SGVs<!--x-->bG8=", pf::sys::Xml::Kind::Text, "SGVs"},
        {"<![CDATA[SGVsbG8=]]>", pf::sys::Xml::Kind::CData, "SGVsbG8="},
        {"<!--x-->SGVsbG8=", pf::sys::Xml::Kind::Comment, "x"},
        {"<b>SGVsbG8=</b>", pf::sys::Xml::Kind::Element, ""},
    };
    for (const auto& c : cases) {
        const auto d = read(std::string("<dict><key>blob</key><data>") + c.content + "</data></dict>");
        const PlistValue blob = d->valueForKey("blob");
        ASSERT_TRUE(blob.isNode()) << c.content;
        EXPECT_EQ(blob.asNode().kind(), c.kind) << c.content;
        EXPECT_EQ(blob.asNode().value(), c.value) << c.content;
    }
    // An empty <data/> has no child node, so the key is stored holding null and still counts.
    const auto empty = read("<dict><key>blob</key><data/></dict>");
    EXPECT_TRUE(empty->valueForKey("blob").isNull());
    EXPECT_EQ(empty->count(), 1);
}

TEST(NSDictionaryRead, ElementWhereATextBelongsFails)
{
    // An element where key or string text belongs throws a failure naming both the outer and the
    // inner element.
    EXPECT_EQ(failureOf("<dict><key><b/>k</key><integer>1</integer></dict>"),
              "NSDictionary: <key> holds an element <b>");
    EXPECT_EQ(failureOf("<dict><key>k</key><string><i>v</i></string></dict>"),
              "NSDictionary: <string> holds an element <i>");
}

TEST(NSDictionaryRead, NamesAreCaseSensitiveAndUnknownElementsStoreNothing)
{
    // <Dict/>, <KEY> and <foo/> are not recognized, so keys "a", "b" and "c" store nothing. After
    // each one the reader expects a key again, so "d" is stored normally.
    const auto d = read(
        "<dict><key>a</key><Dict/><key>b</key><KEY>x</KEY><key>c</key><foo/><key>d</key><string>ok</string></dict>");
    EXPECT_EQ(d->count(), 1);
    EXPECT_EQ(d->valueForKey("d").asText(), "ok");
}

TEST(NSDictionaryRead, LaterKeyWins)
{
    // A repeated key overwrites the earlier value instead of adding a second entry.
    const auto d = read("<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer></dict>");
    EXPECT_EQ(d->valueForKey("k").asInt(), 2);
    EXPECT_EQ(d->count(), 1);
}

TEST(NSDictionaryRead, RootWithoutDictIsEmptyAndTheLastDictOrArrayWins)
{
    // A root holding no dict or array yields an empty dictionary rather than a failure.
    EXPECT_EQ(read("<string>x</string><other/>")->count(), 0);
    // Only the last top-level dict or array is read, so the dict's "a" is absent and the array's
    // "b" is present.
    const auto d = read("<dict><key>a</key><integer>1</integer></dict><array><key>b</key><integer>2</integer></array>");
    EXPECT_TRUE(d->valueForKey("a").isNull());
    EXPECT_EQ(d->valueForKey("b").asInt(), 2);
}

TEST(NSDictionaryRead, RootNameIsNotExamined)
{
    // This bypasses the read helper: an arbitrary root with an attribute still has its dict found.
    const auto d = NSDictionary::dictionaryWithContentsFromFile(
        "<anything x='1'><dict><key>a</key><integer>3</integer></dict></anything>");
    EXPECT_EQ(d->valueForKey("a").asInt(), 3);
}

// `depth` lists one inside the other, dictionaries and arrays in turn, each holding the next
// under the key k; the innermost holds 7.
std::string nestedLists(int depth)
{
    // Even levels are dicts and odd levels arrays. Depth 3 gives
    // <dict><key>k</key><array><key>k</key><dict><key>k</key><integer>7</integer></dict></array></dict>.
    const auto name = [](int level) { return level % 2 == 0 ? "dict" : "array"; };
    std::string text;
    for (int level = 0; level < depth; ++level)
        text += std::string("<") + name(level) + "><key>k</key>";
    text += "<integer>7</integer>";
    for (int level = depth - 1; level >= 0; --level)
        text += std::string("</") + name(level) + ">";
    return text;
}

TEST(NSDictionaryRead, NestingIsBoundedInsteadOfExhaustingTheStack)
{
    // Exactly MAX_DEPTH levels still read. The first lookup yields level two, and the loop steps
    // down MAX_DEPTH minus two times to the innermost map, whose "k" holds 7.
    const auto d = read(nestedLists(NSDictionary::MAX_DEPTH));
    PlistValue value = d->valueForKey("k");
    for (int level = 2; level < NSDictionary::MAX_DEPTH; ++level)
        value = value.asMap().get("k");
    EXPECT_EQ(value.asMap().get("k").asInt(), 7);

    const std::string message = "NSDictionary: lists nested deeper than " + std::to_string(NSDictionary::MAX_DEPTH);
    // One level over the limit and a hundred thousand levels both give the same message, so the
    // reader stops at the limit instead of descending through every level.
    EXPECT_EQ(failureOf(nestedLists(NSDictionary::MAX_DEPTH + 1)), message);
    EXPECT_EQ(failureOf(nestedLists(100000)), message);
}

TEST(NSDictionaryRead, BrokenXmlFails)
{
    // An unclosed element and text with no element both throw pf::Failure instead of returning a
    // dictionary.
    EXPECT_THROW(NSDictionary::dictionaryWithContentsFromFile("<plist><dict></plist>"), pf::Failure);
    EXPECT_THROW(NSDictionary::dictionaryWithContentsFromFile("no element at all"), pf::Failure);
}

TEST(NSDictionaryRead, EqualityIsIdentity)
{
    const std::string body = "<dict><key>a</key><integer>1</integer></dict>";
    const auto first = read(body);
    const auto second = read(body);
    // Equality is identity: two reads of the same text are unequal, a dictionary equals itself,
    // and null is unequal.
    EXPECT_FALSE(first->isEqualToDictionary(second.get()));
    EXPECT_TRUE(first->isEqualToDictionary(first.get()));
    EXPECT_FALSE(first->isEqualToDictionary(nullptr));
}

TEST(NSDictionaryChange, SetRemoveAndEnumerate)
{
    auto d = NSDictionary::dictionary();
    // setObject and setValue both store, and std::nullopt is accepted as a key, giving three
    // entries.
    d->setObject(PlistValue(1), "one");
    d->setValue(PlistValue("two"), "two");
    d->setObject(PlistValue(3.0), std::nullopt);
    EXPECT_EQ(d->count(), 3);
    EXPECT_EQ(d->objectForKey("two").asText(), "two");
    EXPECT_EQ(d->allKeys().size(), 3u);
    EXPECT_EQ(d->allValues().size(), 3u);
    // allKeysForObject returns nothing here, even for a value that is stored.
    EXPECT_TRUE(d->allKeysForObject(PlistValue(1)).empty());

    // Removing an absent key changes nothing. removeObjectsForKeys accepts the null key too,
    // leaving only "two".
    d->removeObjectForKey("missing");
    d->removeObjectsForKeys({"one", std::nullopt});
    EXPECT_EQ(d->count(), 1);
    EXPECT_TRUE(d->valueForKey("one").isNull());

    d->removeAllObjects();
    EXPECT_EQ(d->count(), 0);
    d->release();
    // Once released, the dictionary throws on lookup.
    EXPECT_THROW(d->valueForKey("two"), pf::Failure);
}

TEST(NSDictionaryMake, ClassLevelConstructors)
{
    const auto source = NSDictionary::dictionaryWithObject(PlistValue(7), "k");
    EXPECT_EQ(source->valueForKey("k").asInt(), 7);
    // dictionaryWithDictionary yields an empty dictionary here, even though the source holds one
    // entry.
    EXPECT_EQ(NSDictionary::dictionaryWithDictionary(source)->count(), 0);

    // Two objects with three keys still store all three keys: "c" holds null, so the count is
    // three.
    const auto many = NSDictionary::dictionaryWithObjects({PlistValue(1), PlistValue(2)}, {"a", "b", "c"});
    EXPECT_EQ(many->valueForKey("b").asInt(), 2);
    EXPECT_EQ(many->count(), 3);
    EXPECT_TRUE(many->valueForKey("c").isNull());
}
