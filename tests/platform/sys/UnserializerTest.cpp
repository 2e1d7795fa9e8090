/*
 * Checks Unserializer::run on the format Serializer writes: scalars, unescaped strings, and the
 * string table that R references index. It also reads arrays with u null runs, maps, and byte
 * array records whose fields may come in any order. The tests cover exact failure messages and
 * positions, the shared null budget and the nesting limit. Truncated or randomly damaged texts
 * must either throw Failure or decode to a value that survives being written and read again.
 */
#include "platform/sys/Unserializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/sys/ByteArray.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Serializer.h"

namespace pf::sys {
namespace {

const std::string BYTE_ARRAY_CLASS = "cy22:native.utils.ByteArray";
// The text Serializer writes for a map holding one two-byte array under x.png.
const std::string EXAMPLE_PACK = "by5:x.pngcy22:native.utils.ByteArrayy10:byteLengthzy8:positionzy6:endianny14:"
                                 "bytesAvailablezy9:bigEndianty1:bai137zhy6:lengthi2gh";

// Returns the failure message, or "<no failure>" when the text decodes, so both outcomes compare
// as strings.
std::string failureText(std::string_view text)
{
    try {
        Unserializer::run(text);
    } catch (const Failure& failure) {
        return failure.text();
    }
    return "<no failure>";
}

const ByteArray& bytesOf(const Value& value)
{
    return value.asBytes();
}

TEST(Unserializer, ExamplePack)
{
    const Value pack = Unserializer::run(EXAMPLE_PACK);
    ASSERT_TRUE(pack.isMap());
    EXPECT_EQ(pack.asMap().keys(), std::vector<std::string>{"x.png"});
    const ByteArray& bytes = bytesOf(*pack.asMap().get("x.png"));
    EXPECT_EQ(bytes.b, (std::vector<std::uint8_t>{137, 0}));
    EXPECT_EQ(bytes.length, 2);
    EXPECT_EQ(bytes.byteLength, 0);
    EXPECT_EQ(bytes.position, 0);
    // An n for endian reads as no value, and bigEndian is true from the t in the text.
    EXPECT_EQ(bytes.endian, std::nullopt);
    EXPECT_EQ(bytes.bytesAvailable, 0);
    EXPECT_TRUE(bytes.bigEndian);
    EXPECT_TRUE(bytes.lengthFits());
}

TEST(Unserializer, TwoEntryPackWithReferences)
{
    // In the second record, R1 is the class name and R2 to R8 are the field names, while "little"
    // is a new string.
    const std::string text = "by5:a.png" + BYTE_ARRAY_CLASS +
                             "y10:byteLengthzy8:positionzy6:endianny14:bytesAvailablezy9:bigEndianty1:b"
                             "ai1i2hy6:lengthi2g"
                             "y5:b.pngcR1R2zR3i4R4y6:littleR5zR6fR7azhR8i1gh";
    const Value pack = Unserializer::run(text);
    ASSERT_EQ(pack.asMap().size(), 2u);
    const ByteArray& a = bytesOf(*pack.asMap().get("a.png"));
    const ByteArray& b = bytesOf(*pack.asMap().get("b.png"));
    EXPECT_EQ(a.b, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(b.b, (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(b.length, 1);
    // position comes from the i4 after R3, and b comes from "azh", one zero byte.
    EXPECT_EQ(b.position, 4);
    EXPECT_EQ(b.endian, "little");
    EXPECT_FALSE(b.bigEndian);
}

TEST(Unserializer, FieldsInAnyOrderAndMissingOnesKeepDefaults)
{
    // length comes before b here and the other five fields are absent, so bigEndian keeps its
    // default true.
    const Value v = Unserializer::run(BYTE_ARRAY_CLASS + "y6:lengthi3y1:bai5i6i7hg");
    EXPECT_EQ(bytesOf(v).b, (std::vector<std::uint8_t>{5, 6, 7}));
    EXPECT_EQ(bytesOf(v).length, 3);
    EXPECT_TRUE(bytesOf(v).bigEndian);
}

TEST(Unserializer, ByteElementsWrittenUnusuallyStillReadAsBytes)
{
    // i0007 is 7 and i-0 is 0. An i with no digits is 0, and the z after it is a separate 0,
    // giving 7, 0, 0, 0, 255, 255.
    const Value v = Unserializer::run(BYTE_ARRAY_CLASS + "y1:bai0007i-0izi255i00255hg");
    EXPECT_EQ(bytesOf(v).b, (std::vector<std::uint8_t>{7, 0, 0, 0, 255, 255}));
}

TEST(Unserializer, LengthAndBytesMayDisagreeWithoutReadingOutside)
{
    // lengthFits holds when 0 <= length <= the byte count, and content() is cut to both limits.
    // Length 5 over two bytes gives two, length 2 over three gives the first two, and -1 gives
    // none.
    const Value longer = Unserializer::run(BYTE_ARRAY_CLASS + "y1:bai1i2hy6:lengthi5g");
    EXPECT_FALSE(bytesOf(longer).lengthFits());
    EXPECT_EQ(bytesOf(longer).content().size(), 2u);

    const Value shorter = Unserializer::run(BYTE_ARRAY_CLASS + "y1:bai1i2i3hy6:lengthi2g");
    EXPECT_TRUE(bytesOf(shorter).lengthFits());
    ASSERT_EQ(bytesOf(shorter).content().size(), 2u);
    EXPECT_EQ(bytesOf(shorter).content()[1], 2);

    const Value negative = Unserializer::run(BYTE_ARRAY_CLASS + "y1:bai1hy6:lengthi-1g");
    EXPECT_FALSE(bytesOf(negative).lengthFits());
    EXPECT_TRUE(bytesOf(negative).content().empty());
}

TEST(Unserializer, Scalars)
{
    struct Case
    {
        std::string text;
        Value value;
    };
    // "ix" and "i-" read no digits and give 0, not a failure.
    const std::vector<Case> cases = {
        {"n", Value()},
        {"z", Value(std::int32_t{0})},
        {"i137", Value(std::int32_t{137})},
        {"i-5", Value(std::int32_t{-5})},
        {"ix", Value(std::int32_t{0})},
        {"i-", Value(std::int32_t{0})},
        {"i2147483647", Value(std::int32_t{2147483647})},
        {"i-2147483648", Value(std::numeric_limits<std::int32_t>::min())},
        {"t", Value(true)},
        {"f", Value(false)},
        {"d2.5", Value(2.5)},
        {"d-1e3", Value(-1000.0)},
        {"m", Value(-std::numeric_limits<double>::infinity())},
        {"p", Value(std::numeric_limits<double>::infinity())},
    };
    for (const Case& c : cases) {
        const Value v = Unserializer::run(c.text);
        // Kinds are compared too, so an int 0 cannot pass for a float 0.
        EXPECT_EQ(v.kindName(), c.value.kindName()) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // NaN never equals itself, so it is checked with isnan.
    EXPECT_TRUE(std::isnan(Unserializer::run("k").asFloat()));
}

TEST(Unserializer, StringsAreUnescaped)
{
    struct Case
    {
        std::string text;
        std::string value;
    };
    // '+' reads as a space and %2b as '+', and hex digits of either case work. A % without two hex
    // digits after it stays as it is, so "%%41" gives "%A". The length counts bytes as written,
    // before unescaping.
    const std::vector<Case> cases = {
        {"y0:", ""},
        {"y13:hello%20world", "hello world"},
        {"y6:a+b%2b", "a b+"},
        {"y6:%c3%A9", "\xC3\xA9"},
        {"y3:%00", std::string(1, '\0')},
        {"y3:%zz", "%zz"},
        {"y1:%", "%"},
        {"y2:%4", "%4"},
        {"y4:%%41", "%A"},
        {"y3:\xC3\xA9!", "\xC3\xA9!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Unserializer::run(c.text).asString(), c.value) << c.text;
    }
}

TEST(Unserializer, StringReferencesIndexTheTableInOrder)
{
    // Strings enter the table in reading order, so R1 is "b" and R0 is "a".
    const Value v = Unserializer::run("ay1:ay1:bR1R0h");
    const ValueArray& items = v.asArray();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2].asString(), "b");
    EXPECT_EQ(items[3].asString(), "a");
    // Keys enter the table too.
    const Value m = Unserializer::run("by1:kR0h");
    // The key k is index 0, so R0 as its value gives "k".
    EXPECT_EQ(m.asMap().get("k")->asString(), "k");
}

TEST(Unserializer, ArraysWithRunsOfNulls)
{
    struct Case
    {
        std::string text;
        std::size_t size;
        std::vector<std::size_t> nonNull;
    };
    // u0 and a u with no digits add nothing, and "au1nh" holds one null from the run and one from
    // n.
    const std::vector<Case> cases = {
        {"ah", 0, {}},   {"anh", 1, {}}, {"au3i1h", 4, {3}}, {"ai1u2zh", 4, {0, 3}},
        {"au0h", 0, {}}, {"auh", 0, {}}, {"au1nh", 2, {}},
    };
    for (const Case& c : cases) {
        const ValueArray& items = Unserializer::run(c.text).asArray();
        ASSERT_EQ(items.size(), c.size) << c.text;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool expectedNonNull = std::find(c.nonNull.begin(), c.nonNull.end(), i) != c.nonNull.end();
            EXPECT_EQ(!items[i].isNull(), expectedNonNull) << c.text << " @" << i;
        }
    }
}

TEST(Unserializer, BytesAfterTheValueAreIgnored)
{
    // Reading stops after the first value, so trailing bytes, a second h or padding after a pack
    // are not checked.
    EXPECT_EQ(Unserializer::run(std::string("y1:a\0\0\0", 7)).asString(), "a");
    EXPECT_EQ(Unserializer::run("i5QQQ").asInt(), 5);
    EXPECT_EQ(Unserializer::run("ahh").asArray().size(), 0u);
    EXPECT_EQ(Unserializer::run(EXAMPLE_PACK + std::string(16, '\0')).asMap().size(), 1u);
}

TEST(Unserializer, FailureMessages)
{
    struct Case
    {
        std::string text;
        std::string message;
    };
    // BYTE_ARRAY_CLASS is 27 characters and bytesField is 31. So in "ai1Q" after it the Q is at
    // 34, and the text after "y6:length" ends at 36.
    const std::string bytesField = BYTE_ARRAY_CLASS + "y1:b";
    // Positions are zero-based, and at the end of text the char is empty, hence the double space.
    // References past the table, negative or too large fail, and only native.utils.ByteArray is a
    // known class; a non-string class name is printed as its value. Byte elements must be ints
    // from 0 to 255.
    const std::vector<Case> cases = {
        {"y5:abc", "Invalid string length"},
        {"y3abc", "Invalid string length"},
        {"y3", "Invalid string length"},
        {"y-1:a", "Invalid string length"},
        {"y2147483647:a", "Invalid string length"},
        {"y99999999999:a", "Invalid string length"},
        {"ay1:ay1:bR3h", "Invalid string reference"},
        {"ay1:ay1:bR2h", "Invalid string reference"},
        {"R0", "Invalid string reference"},
        {"ay1:aR-1h", "Invalid string reference"},
        {"ay1:aR99999999999h", "Invalid string reference"},
        {"Q", "Invalid char Q at position 0"},
        {"", "Invalid char  at position 0"},
        {"ai1", "Invalid char  at position 3"},
        {"ai1Qh", "Invalid char Q at position 3"},
        {"by1:k", "Invalid char  at position 5"},
        {"b", "Invalid char  at position 1"},
        {"u2", "Invalid char u at position 0"},
        {"cy3:Foog", "Class not found Foo"},
        {"cy0:g", "Class not found "},
        {"czg", "Class not found 0"},
        {"cng", "Class not found null"},
        {BYTE_ARRAY_CLASS + "zzg", "Invalid object key"},
        {BYTE_ARRAY_CLASS, "Invalid object"},
        {BYTE_ARRAY_CLASS + "y6:lengthz", "Invalid object"},
        {BYTE_ARRAY_CLASS + "y6:length", "Invalid char  at position 36"},
        {BYTE_ARRAY_CLASS + "y3:foozg", "Invalid field:foo"},
        {BYTE_ARRAY_CLASS + "y6:lengthtg", "Invalid field value:length"},
        {BYTE_ARRAY_CLASS + "y8:positiony1:1g", "Invalid field value:position"},
        {BYTE_ARRAY_CLASS + "y9:bigEndianzg", "Invalid field value:bigEndian"},
        {BYTE_ARRAY_CLASS + "y6:endianzg", "Invalid field value:endian"},
        {bytesField + "ng", "Invalid field value:b"},
        {bytesField + "ai256hg", "Invalid field value:b"},
        {bytesField + "ai-1hg", "Invalid field value:b"},
        {bytesField + "ai1000hg", "Invalid field value:b"},
        {bytesField + "au2hg", "Invalid field value:b"},
        {bytesField + "anhg", "Invalid field value:b"},
        {bytesField + "ay1:1hg", "Invalid field value:b"},
        {bytesField + "ai1Q", "Invalid char Q at position 34"},
        {bytesField + "ai1", "Invalid char  at position 34"},
        {"au-1h", "Invalid null count at position 1"},
        {"au2000000h", "Invalid null count at position 1"},
        {"au99999999999h", "Invalid null count at position 1"},
        {"i99999999999", "Invalid integer at position 0"},
        {"ai2147483648h", "Invalid integer at position 1"},
        {"bzzh", "Invalid map key at position 1"},
        {"bnzh", "Invalid map key at position 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureText(c.text), c.message) << c.text;
    }
}

TEST(Unserializer, NullRunsShareOneBudgetPerText)
{
    // Runs of u share MAX_NULLS per text: two halves fill it, and n nulls outside it pass. A
    // further u1 fails at its own position, just after the a and the two runs.
    const std::string half = "u" + std::to_string(Unserializer::MAX_NULLS / 2);
    EXPECT_EQ(Unserializer::run("a" + half + half + "h").asArray().size(), Unserializer::MAX_NULLS);
    EXPECT_EQ(failureText("a" + half + half + "nnh"), "<no failure>");
    EXPECT_EQ(failureText("a" + half + half + "u1h"),
              "Invalid null count at position " + std::to_string(1 + 2 * half.size()));
}

TEST(Unserializer, NestingIsLimited)
{
    const auto nested = [](int levels, char open) {
        return std::string(static_cast<std::size_t>(levels), open) + std::string(static_cast<std::size_t>(levels), 'h');
    };
    EXPECT_EQ(failureText(nested(Unserializer::MAX_DEPTH, 'a')), "<no failure>");
    // The 257th opener, at zero-based position 256, is refused, and a text of only openers fails
    // at the same place.
    EXPECT_EQ(failureText(nested(Unserializer::MAX_DEPTH + 1, 'a')), "Nesting deeper than 256 levels at position 256");
    EXPECT_EQ(failureText(std::string(100000, 'a')), "Nesting deeper than 256 levels at position 256");

    std::string maps;
    for (int i = 0; i < 300; ++i) {
        // Each "by1:k" opens a map whose value for k is the next map, so 300 of them nest 300
        // deep.
        maps += "by1:k";
    }
    EXPECT_EQ(failureText(maps).rfind("Nesting deeper than 256 levels", 0), 0u);
    std::string records;
    for (int i = 0; i < 300; ++i) {
        // The class name after c is read as a value, so each c nests the next.
        records += "c";
    }
    EXPECT_EQ(failureText(records).rfind("Nesting deeper than 256 levels", 0), 0u);
}

// One pack with two byte arrays and one map with a null run, a repeated string, a float and false.
// Both are written by Serializer, so they contain references and u runs.
std::vector<std::string> validTexts()
{
    ValueMap pack;
    pack.set("media/a.png", Value(std::make_shared<ByteArray>(ByteArray::of({137, 80, 0, 255}))));
    pack.set("media/b.xml", Value(std::make_shared<ByteArray>(ByteArray::of({60}))));
    ValueMap inner;
    inner.set("x y", Value(std::int32_t{-7}));
    inner.set("list", Value(ValueArray{Value(), Value(), Value("x y"), Value(2.5), Value(false)}));
    return {Serializer::run(Value(std::move(pack))), Serializer::run(Value(std::move(inner)))};
}

TEST(Unserializer, EveryTruncationOfAValidTextFails)
{
    for (const std::string& text : validTexts()) {
        ASSERT_NO_THROW(Unserializer::run(text));
        for (std::size_t n = 0; n < text.size(); ++n) {
            // Both texts are maps, so each shorter prefix ends before the closing h and must
            // throw.
            EXPECT_THROW(Unserializer::run(std::string_view(text).substr(0, n)), Failure) << text.substr(0, n);
        }
    }
}

// Equal values, a NaN equal to a NaN. (Texts written again may list map keys in another
// order, so values are compared, not texts.)
bool sameBytes(const ByteArray& a, const ByteArray& b);

// Byte arrays go through sameBytes, and arrays are compared element by element. A map must match
// in size, and each key of a must be found in b with a same value. Other kinds fall back to ==.
bool sameValue(const Value& a, const Value& b)
{
    if (a.isBytes() && b.isBytes()) {
        return sameBytes(*a.bytesPtr(), *b.bytesPtr());
    }
    if (a.isFloat() && b.isFloat() && std::isnan(a.asFloat()) && std::isnan(b.asFloat())) {
        return true;
    }
    if (a.isArray() && b.isArray()) {
        const ValueArray& left = a.asArray();
        const ValueArray& right = b.asArray();
        return left.size() == right.size() &&
               std::equal(left.begin(), left.end(), right.begin(),
                          [](const Value& x, const Value& y) { return sameValue(x, y); });
    }
    if (a.isMap() && b.isMap()) {
        bool same = a.asMap().size() == b.asMap().size();
        a.asMap().forEach([&b, &same](const std::string& key, const Value& value) {
            const Value* other = b.asMap().get(key);
            same = same && other != nullptr && sameValue(value, *other);
        });
        return same;
    }
    return a == b;
}

TEST(Unserializer, DamagedTextsFailOrDecodeButNeverCrash)
{
    // The fixed seed gives the same damage on every run.
    std::mt19937 random(12345);
    // Replacement bytes come from the format's letters, digits and signs, so many edits still
    // parse.
    const std::string alphabet = "nzitfyRabcughkdmp:-0123456789%+";
    int failed = 0;
    int decoded = 0;
    for (const std::string& text : validTexts()) {
        for (int round = 0; round < 2000; ++round) {
            std::string damaged = text;
            // One to three bytes are overwritten at random places.
            const int edits = 1 + static_cast<int>(random() % 3);
            for (int e = 0; e < edits; ++e) {
                const std::size_t at = random() % damaged.size();
                damaged[at] = alphabet[random() % alphabet.size()];
            }
            // Either a failure that says something, or a value that stands on its own: written
            // and read again, it is the same value.
            try {
                const Value value = Unserializer::run(damaged);
                EXPECT_TRUE(sameValue(Unserializer::run(Serializer::run(value)), value)) << damaged;
                ++decoded;
            } catch (const Failure& failure) {
                EXPECT_FALSE(failure.text().empty()) << damaged;
                ++failed;
            }
        }
    }
    // The damage is caught where it breaks the format, and passes where it does not.
    EXPECT_GT(failed, 0);
    EXPECT_GT(decoded, 0);
}

bool sameBytes(const ByteArray& a, const ByteArray& b)
{
    // Every field is compared, including the raw bytes b and not only content().
    return a.byteLength == b.byteLength && a.position == b.position && a.endian == b.endian &&
           a.bytesAvailable == b.bytesAvailable && a.bigEndian == b.bigEndian && a.b == b.b && a.length == b.length;
}

TEST(Unserializer, RoundTripOfEveryKind)
{
    // A string of all 256 byte values serves as both a key and a value, alongside an empty key.
    std::string allBytes;
    for (int i = 0; i < 256; ++i) {
        allBytes += static_cast<char>(i);
    }
    std::vector<std::uint8_t> byteValues(allBytes.begin(), allBytes.end());
    auto bytes = std::make_shared<ByteArray>(ByteArray::of(byteValues));
    // A record whose fields disagree, with a negative bytesAvailable and length 7 over no bytes,
    // must come back field for field.
    auto odd = std::make_shared<ByteArray>();
    odd->byteLength = 4;
    odd->position = 2;
    odd->endian = "littleEndian";
    odd->bytesAvailable = -3;
    odd->bigEndian = false;
    odd->length = 7;

    ValueMap inner;
    inner.set("", Value("empty key"));
    inner.set(allBytes, Value(allBytes));
    ValueMap map;
    map.set("null", Value());
    map.set("true", Value(true));
    map.set("false", Value(false));
    map.set("zero", Value(std::int32_t{0}));
    map.set("min", Value(std::numeric_limits<std::int32_t>::min()));
    map.set("max", Value(std::numeric_limits<std::int32_t>::max()));
    map.set("float", Value(-1.0e-300));
    map.set("text", Value("100% + more"));
    map.set("list", Value(ValueArray{Value(), Value("text"), Value(), Value(), Value(), Value(ValueArray{}),
                                     Value(std::int32_t{5}), Value()}));
    map.set("map", Value(std::move(inner)));

    const Value back = Unserializer::run(Serializer::run(Value(map)));
    EXPECT_EQ(back, Value(map));

    const Value backBytes = Unserializer::run(Serializer::run(Value(ValueArray{Value(bytes), Value(odd)})));
    EXPECT_TRUE(sameBytes(backBytes.asArray()[0].asBytes(), *bytes));
    EXPECT_TRUE(sameBytes(backBytes.asArray()[1].asBytes(), *odd));

    // -0.0 equals 0.0, so the sign is checked separately with signbit.
    const double specials[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0.1,
                               -0.0, 1e300};
    for (const double d : specials) {
        const double read = Unserializer::run(Serializer::run(Value(d))).asFloat();
        EXPECT_EQ(read, d);
        EXPECT_EQ(std::signbit(read), std::signbit(d));
    }
    EXPECT_TRUE(
        std::isnan(Unserializer::run(Serializer::run(Value(std::numeric_limits<double>::quiet_NaN()))).asFloat()));
}

TEST(Unserializer, LargeByteArrayRoundTrip)
{
    // 300000 bytes from a fixed seed, whose length must come back as the byte count.
    std::vector<std::uint8_t> data(300000);
    std::mt19937 random(7);
    for (auto& byte : data) {
        byte = static_cast<std::uint8_t>(random());
    }
    ValueMap pack;
    pack.set("big.png", Value(std::make_shared<ByteArray>(ByteArray::of(data))));
    const Value back = Unserializer::run(Serializer::run(Value(std::move(pack))));
    const ByteArray& bytes = back.asMap().get("big.png")->asBytes();
    EXPECT_EQ(bytes.b, data);
    EXPECT_EQ(bytes.length, 300000);
}

}  // namespace
}  // namespace pf::sys
