/*
 * Parses the tagged text into Values with one forward cursor: a tag byte picks the kind, and
 * containers call value() again until their closing byte. Every string read is kept in order so an
 * 'R' tag can repeat one by index, and a count shared across the whole text bounds the nulls that
 * 'u' runs add. Nesting depth is passed down and checked as each array, map or object opens. The
 * byte-array record's 'b' array has a fast path that writes bytes without building a Value for
 * each.
 */
#include "platform/sys/Unserializer.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sys/ByteArray.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Numbers.h"
#include "platform/sys/UrlDecode.h"

namespace pf::sys {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// How a class name that is not a text shows in the failure message.
std::string nameText(const Value& name)
{
    if (name.isString()) {
        return name.asString();
    }
    if (name.isNull()) {
        return "null";
    }
    if (name.isBool()) {
        return name.asBool() ? "true" : "false";
    }
    if (name.isInt()) {
        return std::to_string(name.asInt());
    }
    return "[" + std::string(name.kindName()) + "]";
}

class Reader
{
public:
    explicit Reader(std::string_view text) : in_(text) {}

    Value value(int depth)
    {
        if (pos_ >= in_.size()) {
            invalidChar();
        }
        const std::size_t at = pos_++;
        switch (in_[at]) {
        case 'n': return Value();
        case 'z': return Value(std::int32_t{0});
        case 'i': return Value(integer(at));
        case 't': return Value(true);
        case 'f': return Value(false);
        case 'd': return Value(floating());
        case 'k': return Value(std::numeric_limits<double>::quiet_NaN());
        case 'm': return Value(-std::numeric_limits<double>::infinity());
        case 'p': return Value(std::numeric_limits<double>::infinity());
        case 'y': return Value(string());
        case 'R': return Value(reference());
        case 'a': return Value(array(depth + 1));
        case 'b': return Value(map(depth + 1));
        case 'c': return Value(object(depth + 1));
        // Steps back so the failure names the unknown tag byte at its own position.
        default: pos_ = at; invalidChar();
        }
    }

private:
    std::string_view in_;
    std::size_t pos_ = 0;
    std::vector<std::string> strings_;
    std::size_t nulls_ = 0;

    // False at the end of input, so the array and map loops fall into value(), which fails there.
    bool at(char c) const { return pos_ < in_.size() && in_[pos_] == c; }

    [[noreturn]] void invalidChar() const
    {
        const std::string byte = pos_ < in_.size() ? std::string(1, in_[pos_]) : std::string();
        throw Failure("Invalid char " + byte + " at position " + std::to_string(pos_));
    }

    // An optional "-" and decimal digits; no digit reads 0. Null when the number does not
    // fit in 32 bits; every digit is consumed either way.
    std::optional<std::int32_t> digits()
    {
        const bool negative = at('-');
        if (negative) {
            ++pos_;
        }
        // Accumulation stops once the number passes 2^31, so the int64 cannot overflow however
        // many digits follow.
        constexpr std::int64_t LIMIT = std::int64_t{1} << 31;
        std::int64_t number = 0;
        bool tooLong = false;
        for (; pos_ < in_.size() && isDigit(in_[pos_]); ++pos_) {
            if (!tooLong) {
                number = number * 10 + (in_[pos_] - '0');
                tooLong = number > LIMIT;
            }
        }
        // 2^31 fits only as a negative: "-2147483648" gives the int32 minimum, "2147483648" gives
        // null.
        if (tooLong || number > (negative ? LIMIT : LIMIT - 1)) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(negative ? -number : number);
    }

    std::int32_t integer(std::size_t tagAt)
    {
        const auto number = digits();
        if (!number) {
            throw Failure("Invalid integer at position " + std::to_string(tagAt));
        }
        return *number;
    }

    double floating()
    {
        const std::size_t start = pos_;
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (!isDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') {
                break;
            }
            ++pos_;
        }
        // Takes the longest run of digits, dots, signs and exponent letters and hands just that
        // span to parseFloat.
        return parseFloat(in_.substr(start, pos_ - start));
    }

    std::string string()
    {
        const auto length = digits();
        // The ':' test runs first and guarantees pos_ < size, so the subtraction cannot wrap.
        // Example: in "y3:abc" the cursor sits on the colon with 3 bytes after it, so 3 passes and
        // 4 fails.
        if (!length || *length < 0 || !at(':') || static_cast<std::size_t>(*length) > in_.size() - pos_ - 1) {
            throw Failure("Invalid string length");
        }
        ++pos_;
        std::string text = urlDecode(in_.substr(pos_, static_cast<std::size_t>(*length)));
        pos_ += static_cast<std::size_t>(*length);
        // Every string read, map keys and the class name included, takes the next index for 'R'; a
        // reference adds no entry.
        strings_.push_back(text);
        return text;
    }

    std::string reference()
    {
        const auto index = digits();
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= strings_.size()) {
            throw Failure("Invalid string reference");
        }
        return strings_[static_cast<std::size_t>(*index)];
    }

    void enter(int depth) const
    {
        // With the top value at depth 0, MAX_DEPTH nested containers pass and one more throws;
        // pos_ - 1 is the opening tag, already consumed.
        if (depth > Unserializer::MAX_DEPTH) {
            throw Failure("Nesting deeper than " + std::to_string(Unserializer::MAX_DEPTH) + " levels at position " +
                          std::to_string(pos_ - 1));
        }
    }

    std::shared_ptr<ValueArray> array(int depth)
    {
        enter(depth);
        auto items = std::make_shared<ValueArray>();
        while (!at('h')) {
            if (at('u')) {
                const std::size_t runAt = pos_++;
                const auto count = digits();
                // The budget covers the whole text: after two runs of 2^19 the remainder is 0, so
                // any later nonzero run fails.
                if (!count || *count < 0 || static_cast<std::size_t>(*count) > Unserializer::MAX_NULLS - nulls_) {
                    throw Failure("Invalid null count at position " + std::to_string(runAt));
                }
                nulls_ += static_cast<std::size_t>(*count);
                items->resize(items->size() + static_cast<std::size_t>(*count));
                continue;
            }
            items->push_back(value(depth));
        }
        ++pos_;
        return items;
    }

    std::shared_ptr<ValueMap> map(int depth)
    {
        enter(depth);
        auto entries = std::make_shared<ValueMap>();
        while (!at('h')) {
            const std::size_t keyAt = pos_;
            const Value key = value(depth);
            // Read as any value so an 'R' reference works as a key; whatever else parses is
            // rejected here.
            if (!key.isString()) {
                throw Failure("Invalid map key at position " + std::to_string(keyAt));
            }
            entries->set(key.asString(), value(depth));
        }
        ++pos_;
        return entries;
    }

    std::shared_ptr<ByteArray> object(int depth)
    {
        enter(depth);
        const Value name = value(depth);
        if (!name.isString() || name.asString() != ByteArray::CLASS_NAME) {
            throw Failure("Class not found " + nameText(name));
        }
        auto bytes = std::make_shared<ByteArray>();
        for (;;) {
            // Gives a truncated record its own message instead of the invalid-char failure from
            // value().
            if (pos_ >= in_.size()) {
                throw Failure("Invalid object");
            }
            if (at('g')) {
                ++pos_;
                return bytes;
            }
            // Fields are name-value pairs in any order; a repeated field overwrites the earlier
            // one.
            const Value field = value(depth);
            if (!field.isString()) {
                throw Failure("Invalid object key");
            }
            setField(*bytes, field.asString(), depth);
        }
    }

    void setField(ByteArray& bytes, const std::string& field, int depth)
    {
        // Dispatched before any value is read, since byteElements parses the array itself.
        if (field == "b") {
            bytes.b = byteElements(depth);
            return;
        }
        const Value v = value(depth);
        const auto wrongValue = [&] { return Failure("Invalid field value:" + field); };
        if (field == "byteLength" || field == "position" || field == "bytesAvailable" || field == "length") {
            if (!v.isInt()) {
                throw wrongValue();
            }
            std::int32_t& target = field == "byteLength"       ? bytes.byteLength
                                   : field == "position"       ? bytes.position
                                   : field == "bytesAvailable" ? bytes.bytesAvailable
                                                               : bytes.length;
            target = v.asInt();
        } else if (field == "endian") {
            if (!v.isNull() && !v.isString()) {
                throw wrongValue();
            }
            bytes.endian = v.isNull() ? std::nullopt : std::optional<std::string>(v.asString());
        } else if (field == "bigEndian") {
            if (!v.isBool()) {
                throw wrongValue();
            }
            bytes.bigEndian = v.asBool();
        } else {
            throw Failure("Invalid field:" + field);
        }
    }

    // The "b" array of a byte-array record, read straight into bytes: packs hold
    // megabytes of "i137" elements, one Value per byte would dominate loading.
    std::vector<std::uint8_t> byteElements(int depth)
    {
        const auto notBytes = [] { return Failure("Invalid field value:b"); };
        // A value of another kind is still parsed, so a malformed one reports its own failure
        // first.
        if (!at('a')) {
            value(depth);
            throw notBytes();
        }
        ++pos_;
        enter(depth + 1);
        // Works on a local cursor p; pos_ is set from p before every call that reads it and on
        // return.
        const char* const data = in_.data();
        const std::size_t size = in_.size();
        std::size_t p = pos_;
        // Elements take one to four bytes and cannot hold an "h": size the vector once.
        std::vector<std::uint8_t> out;
        // The first 'h' bounds the array; three bytes per element is close for the "i137" form,
        // e.g. 400 bytes hold 100 elements and reserve 133. It sizes capacity only, so a wrong
        // guess costs just memory.
        if (const void* end = std::memchr(data + p, 'h', size - p)) {
            out.reserve((static_cast<const char*>(end) - (data + p)) / 3);
        }
        for (;;) {
            if (p >= size) {
                pos_ = p;
                invalidChar();
            }
            const char c = data[p];
            if (c == 'z') {
                out.push_back(0);
                ++p;
                continue;
            }
            if (c == 'h') {
                pos_ = p + 1;
                return out;
            }
            if (c == 'i') {
                // Common case: one to three digits then a byte that is no digit.
                std::size_t q = p + 1;
                unsigned number = 0;
                while (q < size && q < p + 4 && isDigit(data[q])) {
                    number = number * 10 + static_cast<unsigned>(data[q] - '0');
                    ++q;
                }
                // Needs one to three digits, at most 255 and no fourth digit: "i137z" pushes 137,
                // while "i1370" and "i-5" fall through to the full parser, which reads 1370 and -5
                // and rejects them.
                if (q > p + 1 && number <= 255 && (q >= size || !isDigit(data[q]))) {
                    out.push_back(static_cast<std::uint8_t>(number));
                    p = q;
                    continue;
                }
            }
            // A null run would add nulls, never bytes, so it fails before its count is read.
            if (c == 'u') {
                throw notBytes();
            }
            // Anything else: read it as any value, then insist on a byte.
            pos_ = p;
            const Value element = value(depth + 1);
            if (!element.isInt() || element.asInt() < 0 || element.asInt() > 255) {
                throw notBytes();
            }
            out.push_back(static_cast<std::uint8_t>(element.asInt()));
            p = pos_;
        }
    }
};

}  // namespace

// Each call gets a fresh Reader, so string indices and the null budget start over for every text.
Value Unserializer::run(std::string_view text)
{
    Reader reader(text);
    return reader.value(0);
}

}  // namespace pf::sys
