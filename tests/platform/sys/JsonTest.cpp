/*
 * Checks the JSON reader and writer. Numbers parse as 32-bit ints only in some cases and otherwise
 * as doubles, and a parsed object takes its key order from ValueMap. toJson writes compact text,
 * and writing then reading keeps values. Further cases cover rejected text and a nesting limit,
 * numbers too large for a double turning into signed infinities, and readable output for
 * infinities and invalid UTF-8 bytes.
 */
#include "platform/sys/Json.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

using pf::sys::parseJson;
using pf::sys::toJson;
using pf::sys::Value;
using pf::sys::ValueArray;
using pf::sys::ValueMap;

// A number becomes an int only with no fraction or exponent and a value in [-2147483648,
// 2147483647]. So 2147483648 turns float, and "3.0" and "1e2" stay float though they are whole.
TEST(Json, NumbersBecomeIntsOnlyWhenTheyFit)
{
    const struct
    {
        std::string text;
        std::string_view kind;
        double value;
    } cases[] = {
        {"0", "int", 0},
        {"-2147483648", "int", -2147483648.0},
        {"2147483647", "int", 2147483647.0},
        {"2147483648", "float", 2147483648.0},
        {"-2147483649", "float", -2147483649.0},
        {"18446744073709551615", "float", 18446744073709551615.0},
        {"3.0", "float", 3.0},
        {"1e2", "float", 100.0},
        {"-0.25", "float", -0.25},
    };
    for (const auto& c : cases) {
        const Value value = parseJson(c.text);
        EXPECT_EQ(value.kindName(), c.kind) << c.text;
        EXPECT_EQ(value.toFloat(), c.value) << c.text;
    }
}

TEST(Json, ObjectsKeepDocumentOrderOfSetting)
{
    const Value value = parseJson(R"({"c":1,"a":2,"b":3,"d":{"x":[true,null,"s"]}})");
    ValueMap expected;
    expected.set("c", 1);
    expected.set("a", 2);
    expected.set("b", 3);
    // The keys come back as a, d, c, b, not in text order: a ValueMap iterates in its own order.
    EXPECT_EQ(value.asMap().keys(), (std::vector<std::string>{"a", "d", "c", "b"}));
    // Same tree as setting the keys one by one in the text's order.
    expected.set("d", 0);
    // Parsing gives the same order as setting c, a, b, d one by one. Only keys are compared, so
    // the 0 set for d does not matter.
    EXPECT_EQ(value.asMap().keys(), expected.keys());
    const Value* d = value.asMap().get("d");
    ASSERT_NE(d, nullptr);
    const Value* x = d->asMap().get("x");
    ASSERT_NE(x, nullptr);
    const ValueArray& inner = x->asArray();
    ASSERT_EQ(inner.size(), 3u);
    EXPECT_TRUE(inner[0].asBool());
    EXPECT_TRUE(inner[1].isNull());
    EXPECT_EQ(inner[2].asString(), "s");
}

TEST(Json, WritesCompactlyInMapOrder)
{
    ValueMap map;
    for (const char* key : {"c", "a", "b"})
        map.set(key, Value(key));
    map.set("list", Value(ValueArray{1, 2.5, false, nullptr, "q\"\n"}));
    const std::string text = toJson(Value(map));
    // Members follow keys() order (a, list, c, b here) with no spaces, and the quote and newline
    // are written as escapes.
    EXPECT_EQ(text, R"({"a":"a","list":[1,2.5,false,null,"q\"\n"],"c":"c","b":"b"})");
}

// Written in tree order, read back in text order: the values survive, the order may not.
TEST(Json, RoundTripKeepsValues)
{
    const std::string text =
        R"({"settings":{"lang":"fr","volume":0.7,"keys":[37,39,38,40],"hd":true},)"
        R"("curLevel":12,"records":{"1":{"3":55}},"name":"\u00e9t\u00e9","empty":"","nothing":null,"big":1e300})";
    const Value first = parseJson(text);
    const std::string written = toJson(first);
    const Value second = parseJson(written);
    EXPECT_EQ(first, second);
    const Value* level = second.asMap().get("curLevel");
    const Value* name = second.asMap().get("name");
    ASSERT_TRUE(level != nullptr && name != nullptr);
    EXPECT_TRUE(level->isInt());
    EXPECT_EQ(name->asString(), "\xc3\xa9t\xc3\xa9");
}

TEST(Json, WholeDoublesStayDoubles)
{
    const Value value = parseJson(toJson(Value(ValueArray{3.0, 0.1 + 0.2, -1e-300})));
    // A whole double must be written so it reads back as a float, not as an int the way "3" would.
    EXPECT_TRUE(value.asArray()[0].isFloat());
    // 0.1 + 0.2 is not 0.3 in doubles, so exact equality shows no digit was lost.
    EXPECT_EQ(value.asArray()[1].asFloat(), 0.1 + 0.2);
    EXPECT_EQ(value.asArray()[2].asFloat(), -1e-300);
}

TEST(Json, InvalidTextThrows)
{
    // Each of these throws: empty text, unclosed or trailing input, single quotes, a bad literal
    // and an invalid UTF-8 byte in a string.
    for (const std::string text : {"", "{", "{\"a\":}", "[1,]", "{'a':1}", "nul", "1 2", "\"\xff\"", "{\"a\":1}x"})
        EXPECT_THROW(parseJson(text), pf::Failure) << text;
    // 600 nested arrays exceed the reader's depth limit, and 500 stay within it.
    EXPECT_THROW(parseJson(std::string(600, '[') + std::string(600, ']')), pf::Failure);
    EXPECT_NO_THROW(parseJson(std::string(500, '[') + std::string(500, ']')));
}

TEST(Json, NonFiniteNumbersAndBadBytesStillGiveValidJson)
{
    const std::string text = toJson(Value(ValueArray{std::numeric_limits<double>::infinity(), "a\xff"
                                                                                              "b"}));
    const Value back = parseJson(text);
    // Infinity has no JSON form, so it is written as null.
    EXPECT_TRUE(back.asArray()[0].isNull());
    // The invalid byte becomes the UTF-8 form of U+FFFD, and the bytes around it are kept.
    EXPECT_EQ(back.asArray()[1].asString(), "a\xef\xbf\xbd"
                                            "b");
}

// A number too large for a double is an infinity of its sign wherever it stands, as JavaScript
// reads it; texts that look like one, nulls and a number too small keep their values.
TEST(Json, NumbersTooLargeForADoubleAreInfinities)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // "z" is a 1 followed by 400 zeros, far past the largest double. The same text inside a string
    // stays text, and 1e-400 underflows to 0.
    const Value value = parseJson(R"({"a":1e400,"s":"1e400 \" -1e999","n":[null,-2E+999,null,1e-400],"z":1)" +
                                  std::string(400, '0') + "}");
    const ValueMap& map = value.asMap();
    EXPECT_EQ(map.get("a")->asFloat(), infinity);
    EXPECT_EQ(map.get("s")->asString(), "1e400 \" -1e999");
    const ValueArray& list = map.get("n")->asArray();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(list[0].isNull());
    EXPECT_EQ(list[1].asFloat(), -infinity);
    EXPECT_TRUE(list[2].isNull());
    EXPECT_EQ(list[3].asFloat(), 0.0);
    EXPECT_EQ(map.get("z")->asFloat(), infinity);
}

// Text that is no JSON still fails, and says where and why as it would with a number that fits
// (what it quotes as last read may differ).
TEST(Json, NumbersTooLargeInInvalidTextStillFail)
{
    const auto failure = [](const std::string& text) {
        try {
            parseJson(text);
        } catch (const pf::Failure& error) {
            // Only the part before "; last read" is kept, since that quoted part differs between
            // the two inputs.
            return error.text().substr(0, error.text().find("; last read"));
        }
        return std::string("(no failure)");
    };
    const std::pair<std::string, std::string> cases[] = {
        {"[1e400,]", "[12345,]"},
        {"[1e400 1]", "[12345 1]"},
        {"{\"a\":1e400", "{\"a\":12345"},
        {"[1e400.5]", "[1e300.5]"},
    };
    for (const auto& [text, fitting] : cases) {
        EXPECT_NE(failure(text), "(no failure)") << text;
        // Each bad text must fail with the same message as the same text holding a number that
        // fits.
        EXPECT_EQ(failure(text), failure(fitting)) << text;
    }
}
