/*
 * Implements Value over a std::variant whose pointer alternatives are never null: the pointer
 * constructors turn a null into the null alternative, so the accessors may dereference what they
 * find. The to* readers convert loosely between null, flags and numbers, while the as* accessors
 * accept only their own kind (asFloat also an int) and throw through wrongKind. Equality compares
 * numbers by value, arrays and maps deeply, and everything else through the variant.
 */
#include "platform/sys/Value.h"

#include "platform/sys/ByteArray.h"
#include "platform/sys/Failure.h"

#include <cmath>

namespace pf::sys {

namespace {

template <class Pointer> Value::Variant holdOrNull(Pointer pointer)
{
    if (pointer == nullptr)
        return std::monostate{};
    return pointer;
}

}  // namespace

Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(bool flag) : data_(flag) {}
Value::Value(std::int32_t number) : data_(number) {}
Value::Value(double number) : data_(number) {}
Value::Value(std::string text) : data_(std::move(text)) {}
Value::Value(std::string_view text) : data_(std::string(text)) {}
Value::Value(ValueArray array) : data_(std::make_shared<ValueArray>(std::move(array))) {}
Value::Value(ValueMap map) : data_(std::make_shared<ValueMap>(std::move(map))) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

Value::Value(const char* text)
{
    if (text != nullptr)
        data_ = std::string(text);
}

Value::Value(std::shared_ptr<ValueArray> array) : data_(holdOrNull(std::move(array))) {}
Value::Value(std::shared_ptr<ValueMap> map) : data_(holdOrNull(std::move(map))) {}
Value::Value(std::shared_ptr<ByteArray> bytes) : data_(holdOrNull(std::move(bytes))) {}

std::string_view Value::kindName() const
{
    // Ordered as the Variant's alternatives, since data_.index() picks the entry; a new
    // alternative needs its name in the same place.
    static constexpr std::string_view names[] = {"null", "bool", "int", "float", "string", "array", "map", "bytes"};
    return names[data_.index()];
}

void Value::wrongKind(std::string_view expected) const
{
    throw Failure("Value: expected " + std::string(expected) + ", got " + std::string(kindName()));
}

std::int32_t Value::toInt() const
{
    if (isNull())
        return 0;
    if (const bool* flag = std::get_if<bool>(&data_))
        return *flag ? 1 : 0;
    if (const std::int32_t* number = std::get_if<std::int32_t>(&data_))
        return *number;
    if (const double* number = std::get_if<double>(&data_)) {
        const double whole = std::trunc(*number);
        // A negated range test, so NaN, which fails every comparison, throws too; 2147483647.9
        // truncates to 2147483647 and passes, while infinity throws.
        if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
            throw Failure("Value: number out of Int range");
        return static_cast<std::int32_t>(whole);
    }
    wrongKind("a number");
}

double Value::toFloat() const
{
    if (isNull())
        return 0.0;
    if (const bool* flag = std::get_if<bool>(&data_))
        return *flag ? 1.0 : 0.0;
    if (const std::int32_t* number = std::get_if<std::int32_t>(&data_))
        return *number;
    if (const double* number = std::get_if<double>(&data_))
        return *number;
    wrongKind("a number");
}

bool Value::toBool() const
{
    if (isNull())
        return false;
    if (const bool* flag = std::get_if<bool>(&data_))
        return *flag;
    if (const std::int32_t* number = std::get_if<std::int32_t>(&data_))
        return *number != 0;
    if (const double* number = std::get_if<double>(&data_))
        return *number != 0.0;
    wrongKind("a flag");
}

bool Value::asBool() const
{
    if (const bool* flag = std::get_if<bool>(&data_))
        return *flag;
    wrongKind("bool");
}

std::int32_t Value::asInt() const
{
    if (const std::int32_t* number = std::get_if<std::int32_t>(&data_))
        return *number;
    wrongKind("int");
}

double Value::asFloat() const
{
    if (const double* number = std::get_if<double>(&data_))
        return *number;
    if (const std::int32_t* number = std::get_if<std::int32_t>(&data_))
        return *number;
    wrongKind("float");
}

const std::string& Value::asString() const&
{
    if (const std::string* text = std::get_if<std::string>(&data_))
        return *text;
    wrongKind("string");
}

std::string Value::asString() &&
{
    // Copies the text out of the temporary through the const& overload.
    return static_cast<const Value&>(*this).asString();
}

ValueArray& Value::asArray() const&
{
    // The shared_ptr from arrayPtr dies at the end of the statement, but this Value still holds
    // the array, so the reference lasts while the Value keeps it; it is mutable even from a const
    // Value.
    return *arrayPtr();
}

ValueArray Value::asArray() &&
{
    // Copies the vector; its elements copy their pointers, so nested arrays, maps and buffers stay
    // shared with the original.
    return *arrayPtr();
}

ValueMap& Value::asMap() const&
{
    return *mapPtr();
}

ValueMap Value::asMap() &&
{
    return *mapPtr();
}

ByteArray& Value::asBytes() const&
{
    return *bytesPtr();
}

ByteArray Value::asBytes() &&
{
    return *bytesPtr();
}

std::shared_ptr<ValueArray> Value::arrayPtr() const
{
    if (const auto* array = std::get_if<std::shared_ptr<ValueArray>>(&data_))
        return *array;
    wrongKind("array");
}

std::shared_ptr<ValueMap> Value::mapPtr() const
{
    if (const auto* map = std::get_if<std::shared_ptr<ValueMap>>(&data_))
        return *map;
    wrongKind("map");
}

std::shared_ptr<ByteArray> Value::bytesPtr() const
{
    if (const auto* bytes = std::get_if<std::shared_ptr<ByteArray>>(&data_))
        return *bytes;
    wrongKind("bytes");
}

bool operator==(const Value& a, const Value& b)
{
    // Numbers first, so int 1 equals double 1.0 although their alternatives differ; NaN never
    // equals itself.
    if (a.isNumber() && b.isNumber())
        return a.asFloat() == b.asFloat();
    // Apart from numbers, differing kinds are never equal: null is not false.
    if (a.data_.index() != b.data_.index())
        return false;
    if (a.isArray())
        return a.arrayPtr() == b.arrayPtr() || a.asArray() == b.asArray();
    if (a.isMap()) {
        const ValueMap& left = a.asMap();
        const ValueMap& right = b.asMap();
        if (&left == &right)
            return true;
        if (left.size() != right.size())
            return false;
        // forEach cannot stop early, so same && skips further comparisons once a pair differs;
        // with equal sizes, every left key must be found on the right with an equal value.
        bool same = true;
        left.forEach([&right, &same](const std::string& key, const Value& value) {
            const Value* other = right.get(key);
            same = same && other != nullptr && *other == value;
        });
        return same;
    }
    // Null, flag and text compare by content; byte buffers compare their shared_ptrs, which is
    // identity.
    return a.data_ == b.data_;
}

}  // namespace pf::sys
