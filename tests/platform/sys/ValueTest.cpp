/*
 * Tests the Value variant type: which constructor picks which kind, the kind queries, and the
 * readers that convert numbers and null while refusing strings and containers with pf::Failure. It
 * also covers the checked as-accessors and their message, arrays and maps shared between copies of
 * a Value, deep equality that treats int and float as equal, and accessors called on temporaries.
 */
#include "platform/sys/Value.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using pf::sys::Value;
using pf::sys::ValueArray;
using pf::sys::ValueMap;

TEST(Value, ConstructorsPickTheKind)
{
    // A null char pointer must give a null Value rather than a string read through the pointer.
    const char* none = nullptr;
    // Each row pairs a constructed Value with the name kindName must report for it.
    const struct
    {
        Value value;
        std::string_view kind;
    } cases[] = {
        {Value(), "null"},
        {Value(nullptr), "null"},
        {Value(none), "null"},
        {Value(std::shared_ptr<ValueArray>()), "null"},
        {Value(true), "bool"},
        {Value(7), "int"},
        {Value(7.5), "float"},
        {Value(1.5f), "float"},
        {Value("text"), "string"},  // not the pointer-to-bool conversion
        {Value(std::string("text")), "string"},
        {Value(std::string_view("text")), "string"},
        {Value(ValueArray{1, "a"}), "array"},
        {Value(ValueMap()), "map"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.kindName(), c.kind);
}

TEST(Value, KindQueries)
{
    EXPECT_TRUE(Value().isNull());
    EXPECT_TRUE(Value(false).isBool());
    EXPECT_TRUE(Value(3).isInt() && Value(3).isNumber() && !Value(3).isFloat());
    EXPECT_TRUE(Value(3.0).isFloat() && Value(3.0).isNumber() && !Value(3.0).isInt());
    EXPECT_TRUE(Value("x").isString() && !Value("x").isNumber());
    EXPECT_TRUE(Value(ValueArray{}).isArray());
    EXPECT_TRUE(Value(ValueMap()).isMap());
    EXPECT_FALSE(Value(ValueMap()).isBytes());
    // The int alternative sits at index 2 of the underlying variant, so this line fails if the
    // variant's alternatives are reordered.
    EXPECT_EQ(Value(3).variant().index(), 2u);
}

TEST(Value, NullReadsAsZeroAndFalse)
{
    const Value null;
    EXPECT_EQ(null.toInt(), 0);
    EXPECT_EQ(null.toFloat(), 0.0);
    EXPECT_FALSE(null.toBool());
}

TEST(Value, NumberReaders)
{
    // Float to int truncates toward zero, so 3.9 gives 3 and -3.9 gives -3.
    EXPECT_EQ(Value(3.9).toInt(), 3);
    EXPECT_EQ(Value(-3.9).toInt(), -3);
    EXPECT_EQ(Value(true).toInt(), 1);
    EXPECT_EQ(Value(42).toFloat(), 42.0);
    EXPECT_TRUE(Value(2).toBool());
    EXPECT_FALSE(Value(0.0).toBool());
    // 2147483647.9 truncates to the largest 32-bit int and is accepted, while 2147483648.0 and
    // -2147483649.0 fall just outside and throw, as do NaN and infinity.
    EXPECT_EQ(Value(2147483647.9).toInt(), 2147483647);
    for (double outside : {2147483648.0, -2147483649.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(Value(outside).toInt(), pf::Failure) << outside;
    // Readers convert between numbers and bool only; a numeric string is not parsed.
    EXPECT_THROW(Value("3").toInt(), pf::Failure);
    EXPECT_THROW(Value(ValueArray{}).toFloat(), pf::Failure);
    EXPECT_THROW(Value("yes").toBool(), pf::Failure);
}

TEST(Value, CheckedAccessorsNameBothKinds)
{
    // The failure text names the expected kind first and the actual kind second.
    try {
        (void)Value(5).asString();
        FAIL() << "no failure";
    } catch (const pf::Failure& failure) {
        EXPECT_EQ(failure.text(), "Value: expected string, got int");
    }
    EXPECT_THROW((void)Value().asMap(), pf::Failure);
    EXPECT_THROW((void)Value(1.5).asInt(), pf::Failure);
    EXPECT_THROW((void)Value(1).asBool(), pf::Failure);
    EXPECT_THROW((void)Value("x").asArray(), pf::Failure);
    const Value list(ValueArray{});
    EXPECT_THROW((void)list.asBytes(), pf::Failure);
    // Unlike asInt on a float, asFloat widens an int, so asking for a float from 4 yields 4.0.
    EXPECT_EQ(Value(4).asFloat(), 4.0);
    EXPECT_EQ(Value("x").asString(), "x");
}

TEST(Value, ArraysAndMapsAreSharedByReference)
{
    // Pushing through the copy alias changes the array that list sees, so copying a Value does not
    // copy the array behind it.
    const Value list(ValueArray{1, 2});
    const Value alias = list;
    alias.asArray().push_back(3);
    EXPECT_EQ(list.asArray().size(), 3u);

    // The map is const at the Value level yet can still be written through asMap.
    const Value map(ValueMap{});
    map.asMap().set("k", Value("v"));
    const Value other = map;
    EXPECT_TRUE(other.asMap().exists("k"));
}

TEST(Value, EqualityIsDeep)
{
    // The two maps are filled in opposite key order and use 2 against 2.0, 1 against 1.0 and
    // Value() against nullptr, and they must still compare equal.
    ValueMap left;
    left.set("a", Value(ValueArray{1, "x", Value()}));
    left.set("b", 2.0);
    ValueMap right;
    right.set("b", 2);
    right.set("a", Value(ValueArray{1.0, "x", nullptr}));
    EXPECT_EQ(Value(left), Value(right));
    // One extra key is enough to make them unequal.
    right.set("c", true);
    EXPECT_NE(Value(left), Value(right));
    // Equality does not convert across kinds: "1" differs from 1, and null differs from false.
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value(), Value(false));
    EXPECT_NE(Value(ValueArray{1}), Value(ValueArray{1, 1}));
}

TEST(Value, AccessorsOnATemporaryGiveCopiesThatOutliveIt)
{
    // Each reference is bound to the result of an accessor on a temporary Value; the test reads it
    // after the temporary is gone, so those accessors must return copies rather than references
    // into it.
    const ValueArray& items = Value(ValueArray{1, "two"}).asArray();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].asString(), "two");
    const std::string& text = Value(std::string(100, 'x')).asString();
    EXPECT_EQ(text.size(), 100u);
    ValueMap source;
    source.set("k", 1);
    const ValueMap& map = Value(source).asMap();
    EXPECT_TRUE(map.exists("k"));
}
