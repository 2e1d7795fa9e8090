#pragma once

#include "platform/sys/Hash.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pf::sys {

struct ByteArray;
class Value;
using ValueArray = std::vector<Value>;
using ValueMap = Hash<Value>;

// The untyped value: null, flag, integer, double, text, array, string map or byte buffer.
// Arrays, maps and byte buffers are shared by reference, as the game's objects are; a
// Value never holds a null pointer (a null pointer given to it makes a null Value).
class Value
{
public:
    using Variant = std::variant<std::monostate, bool, std::int32_t, double, std::string, std::shared_ptr<ValueArray>,
                                 std::shared_ptr<ValueMap>, std::shared_ptr<ByteArray>>;

    // Out of line: keeps the variant's inner workings out of every caller's optimizer.
    Value();
    Value(std::nullptr_t);
    Value(bool flag);
    Value(std::int32_t number);
    Value(double number);
    Value(std::string text);
    Value(std::string_view text);
    Value(const char* text);  // a text, never a flag; a null pointer gives null
    Value(std::shared_ptr<ValueArray> array);
    Value(std::shared_ptr<ValueMap> map);
    Value(std::shared_ptr<ByteArray> bytes);
    Value(ValueArray array);
    Value(ValueMap map);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    bool isNull() const { return data_.index() == 0; }
    bool isBool() const { return std::holds_alternative<bool>(data_); }
    bool isInt() const { return std::holds_alternative<std::int32_t>(data_); }
    bool isFloat() const { return std::holds_alternative<double>(data_); }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return std::holds_alternative<std::string>(data_); }
    bool isArray() const { return std::holds_alternative<std::shared_ptr<ValueArray>>(data_); }
    bool isMap() const { return std::holds_alternative<std::shared_ptr<ValueMap>>(data_); }
    bool isBytes() const { return std::holds_alternative<std::shared_ptr<ByteArray>>(data_); }

    // "null", "bool", "int", "float", "string", "array", "map" or "bytes".
    std::string_view kindName() const;

    // Readers as numbers and flags: null reads 0 / false, a flag 0 or 1, a number as itself
    // (toInt drops the fraction and throws outside the int32 range), toBool is true for a
    // number other than 0; any other kind throws pf::Failure.
    std::int32_t toInt() const;
    double toFloat() const;
    bool toBool() const;

    // Checked accessors: throw pf::Failure naming the expected and the actual kind.
    // On a temporary Value they give a copy, so a reference bound to the result never
    // outlives what it refers to.
    bool asBool() const;
    std::int32_t asInt() const;
    double asFloat() const;  // an int reads as a double too
    const std::string& asString() const&;
    std::string asString() &&;
    ValueArray& asArray() const&;
    ValueArray asArray() &&;
    ValueMap& asMap() const&;
    ValueMap asMap() &&;
    ByteArray& asBytes() const&;
    ByteArray asBytes() &&;
    std::shared_ptr<ValueArray> arrayPtr() const;
    std::shared_ptr<ValueMap> mapPtr() const;
    std::shared_ptr<ByteArray> bytesPtr() const;

    const Variant& variant() const { return data_; }

    // Deep equality of texts, numbers, arrays and maps (same keys and values; order aside);
    // an int and a double are equal when their values are; byte buffers by identity.
    friend bool operator==(const Value& a, const Value& b);

private:
    Variant data_;

    [[noreturn]] void wrongKind(std::string_view expected) const;
};

}  // namespace pf::sys
