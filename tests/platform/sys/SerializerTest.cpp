/*
 * Checks the text Serializer::run writes for each Value kind. Scalars are one letter each, and
 * strings are y with a length and percent-escaped bytes. Repeated strings become R references,
 * arrays are a…h with u null runs, maps are b…h, and byte arrays are c…g records. Also checks the
 * depth limit shared with Unserializer and that a cyclic array throws Failure.
 */
#include "platform/sys/Serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/ByteArray.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Unserializer.h"

namespace pf::sys {
namespace {

// The start of a byte array record when its class and field names first appear in a text. It holds
// the class name, then byteLength, position, endian, bytesAvailable, bigEndian and b, each as a
// new string.
const std::string CLASS_AND_FIELDS_FIRST =
    "cy22:native.utils.ByteArrayy10:byteLengthzy8:positionzy6:endianny14:bytesAvailablezy9:"
    "bigEndianty1:b";

Value bytesValue(std::vector<std::uint8_t> bytes)
{
    return Value(std::make_shared<ByteArray>(ByteArray::of(std::move(bytes))));
}

Value arrayOf(ValueArray items)
{
    return Value(std::move(items));
}

TEST(Serializer, Scalars)
{
    struct Case
    {
        Value value;
        std::string text;
    };
    // A whole double in int32 range is written as an int (3.0 as i3, 0.0 as z). 4294967296 lies
    // past that range and stays d.
    const std::vector<Case> cases = {
        {Value(), "n"},
        {Value(std::int32_t{0}), "z"},
        {Value(std::int32_t{137}), "i137"},
        {Value(std::int32_t{-5}), "i-5"},
        {Value(std::numeric_limits<std::int32_t>::min()), "i-2147483648"},
        {Value(std::numeric_limits<std::int32_t>::max()), "i2147483647"},
        {Value(true), "t"},
        {Value(false), "f"},
        {Value(3.0), "i3"},
        {Value(0.0), "z"},
        {Value(2.5), "d2.5"},
        {Value(-0.125), "d-0.125"},
        {Value(4294967296.0), "d4294967296"},
        {Value(std::numeric_limits<double>::quiet_NaN()), "k"},
        {Value(-std::numeric_limits<double>::infinity()), "m"},
        {Value(std::numeric_limits<double>::infinity()), "p"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Serializer::run(c.value), c.text);
    }
}

TEST(Serializer, StringsAreEscapedBytewise)
{
    struct Case
    {
        std::string text;
        std::string written;
    };
    // Letters, digits, "-", "_" and "." are kept, and every other byte becomes % with two
    // uppercase hex digits. The length counts the escaped text, so "hello world" gives 13.
    const std::vector<Case> cases = {
        {"", "y0:"},
        {"hello world", "y13:hello%20world"},
        {"AZaz09-_.", "y9:AZaz09-_."},
        {"%", "y3:%25"},
        {"+", "y3:%2B"},
        {"a/b:c", "y9:a%2Fb%3Ac"},
        {"\xC3\xA9t\xC3\xA9", "y13:%C3%A9t%C3%A9"},
        {std::string(1, '\0'), "y3:%00"},
        {"\xFF~", "y6:%FF%7E"},
        {"{\"k\":1}", "y17:%7B%22k%22%3A1%7D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Serializer::run(Value(c.text)), c.written);
    }
}

TEST(Serializer, RepeatedStringsBecomeReferences)
{
    // Each new string takes the next table index, so the second "a" is R0 and the second "b" is
    // R1.
    EXPECT_EQ(Serializer::run(arrayOf({Value("a"), Value("b"), Value("a"), Value("b"), Value("c")})),
              "ay1:ay1:bR0R1y1:ch");
}

TEST(Serializer, RunsOfNullsInArrays)
{
    struct Case
    {
        ValueArray items;
        std::string text;
    };
    // One null is written n, and a run of two or more is u with its count.
    const std::vector<Case> cases = {
        {{}, "ah"},
        {{Value()}, "anh"},
        {{Value(), Value()}, "au2h"},
        {{Value(std::int32_t{1}), Value(), Value(), Value(), Value(std::int32_t{2}), Value()}, "ai1u3i2nh"},
        {{Value(), Value(std::int32_t{0}), Value(), Value()}, "anzu2h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Serializer::run(arrayOf(c.items)), c.text);
    }
}

TEST(Serializer, ExamplePackText)
{
    ValueMap pack;
    pack.set("x.png", bytesValue({137, 0}));
    // The bytes are an array of ints (137 as i137, 0 as z), followed by the length field, and g
    // closes the record.
    EXPECT_EQ(Serializer::run(Value(std::move(pack))), "by5:x.png" + CLASS_AND_FIELDS_FIRST + "ai137zhy6:lengthi2gh");
}

TEST(Serializer, SecondPackEntryRefersToClassAndFieldNames)
{
    ValueMap pack;
    pack.set("a.png", bytesValue({1}));
    pack.set("b.png", bytesValue({}));
    const std::vector<std::string> keys = pack.keys();
    ASSERT_EQ(keys.size(), 2u);
    // Which key comes first depends on ValueMap order, so the expected bytes and lengths follow
    // keys[0].
    const std::string firstBytes = keys[0] == "a.png" ? "ai1h" : "ah";
    const std::string secondBytes = keys[0] == "a.png" ? "ah" : "ai1h";
    const std::string firstLength = keys[0] == "a.png" ? "i1" : "z";
    const std::string secondLength = keys[0] == "a.png" ? "z" : "i1";
    EXPECT_EQ(Serializer::run(Value(std::move(pack))),
              "by5:" + keys[0] + CLASS_AND_FIELDS_FIRST + firstBytes + "y6:length" + firstLength + "g" +
                  "y5:" + keys[1] + "cR1R2zR3zR4nR5zR6tR7" + secondBytes + "R8" + secondLength + "gh");
}

TEST(Serializer, ByteArrayFieldsAsTheyAre)
{
    auto bytes = std::make_shared<ByteArray>();
    bytes->byteLength = 3;
    bytes->position = -1;
    bytes->endian = "littleEndian";
    bytes->bytesAvailable = 7;
    bytes->bigEndian = false;
    bytes->b = {0, 255, 16};
    bytes->length = 9;
    // Fields are written as stored, even where length 9 disagrees with the three bytes.
    EXPECT_EQ(Serializer::run(Value(bytes)),
              "cy22:native.utils.ByteArrayy10:byteLengthi3y8:positioni-1y6:endiany12:littleEndian"
              "y14:bytesAvailablei7y9:bigEndianfy1:bazi255i16hy6:lengthi9g");
}

TEST(Serializer, MapUsesItsOwnIterationOrder)
{
    ValueMap map;
    for (const char* key : {"m", "c", "x", "a", "e"}) {
        map.set(key, Value(key));
    }
    std::string expected = "b";
    std::vector<std::string> seen;
    for (const std::string& key : map.keys()) {
        // Each key is a new string, and its value the same string again.
        expected += "y1:" + key + "R" + std::to_string(seen.size());
        seen.push_back(key);
    }
    expected += "h";
    EXPECT_EQ(Serializer::run(Value(std::move(map))), expected);
}

Value nested(int levels)
{
    Value inner = arrayOf({});
    for (int i = 1; i < levels; ++i) {
        inner = arrayOf({inner});
    }
    return inner;
}

TEST(Serializer, NestingIsLimitedLikeTheReader)
{
    const std::string text = Serializer::run(nested(Serializer::MAX_DEPTH));
    // MAX_DEPTH nested arrays give 256 openers, which the reader still accepts, and one more level
    // throws.
    EXPECT_EQ(text, std::string(256, 'a') + std::string(256, 'h'));
    EXPECT_NO_THROW(Unserializer::run(text));
    EXPECT_THROW(Serializer::run(nested(Serializer::MAX_DEPTH + 1)), Failure);

    Value bytesDeep = bytesValue({1});
    // A byte array takes two levels, its record and its b array. So 254 arrays around it reach the
    // limit exactly, and one more throws.
    for (int i = 0; i < Serializer::MAX_DEPTH - 2; ++i) {
        bytesDeep = arrayOf({bytesDeep});
    }
    const std::string bytesText = Serializer::run(bytesDeep);
    EXPECT_NO_THROW(Unserializer::run(bytesText));
    EXPECT_THROW(Serializer::run(arrayOf({bytesDeep})), Failure);
}

TEST(Serializer, ArrayHoldingItselfFailsInsteadOfRecursingForever)
{
    auto items = std::make_shared<ValueArray>();
    items->push_back(Value(items));
    // The array holds itself, so its nesting has no end, and writing it must throw Failure.
    EXPECT_THROW(Serializer::run(Value(items)), Failure);
    items->clear();  // break the cycle
}

}  // namespace
}  // namespace pf::sys
