/*
 * Encodes a Value as tagged text. A Writer walks the value with std::visit, appends each node's
 * tags to one output string and passes the nesting depth down, so the limit is checked where each
 * container starts. Every distinct string, map keys included, is written in full once per run and
 * numbered in first-seen order. Any repeat of it becomes a back-reference to that number.
 */
#include "platform/sys/Serializer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/sys/ByteArray.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Numbers.h"

namespace pf::sys {

namespace {

// Letters, digits, '-', '_' and '.' pass through; every other byte, UTF-8 bytes included, becomes
// %XX in upper-case hex, so a space gives "%20".
bool isSafeByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

void appendEscaped(std::string& out, std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isSafeByte(c)) {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
}

// The element text of every byte value ("z", "i1" ... "i255"), so a pack's byte arrays
// are written by table.
struct ByteElement
{
    char text[4];
    std::uint8_t size;
};

constexpr std::array<ByteElement, 256> makeByteElements()
{
    std::array<ByteElement, 256> elements{};
    elements[0] = {{'z'}, 1};
    for (int i = 1; i < 256; ++i) {
        ByteElement& e = elements[static_cast<std::size_t>(i)];
        e.text[e.size++] = 'i';
        // Digits go from the highest place, so 42 gives "i42"; "i255" fills all four chars with no
        // terminator, hence the stored size.
        if (i >= 100) {
            e.text[e.size++] = static_cast<char>('0' + i / 100);
        }
        if (i >= 10) {
            e.text[e.size++] = static_cast<char>('0' + i / 10 % 10);
        }
        e.text[e.size++] = static_cast<char>('0' + i % 10);
    }
    return elements;
}

constexpr std::array<ByteElement, 256> BYTE_ELEMENTS = makeByteElements();

class Writer
{
public:
    std::string out;

    // `depth` counts the arrays, maps and records around the value, as the reader does.
    void value(const Value& v, int depth)
    {
        // The alternative held picks the write overload below by ordinary overload resolution.
        std::visit([&](const auto& held) { write(held, depth); }, v.variant());
    }

private:
    std::unordered_map<std::string, std::int32_t> strings_;

    void write(std::monostate, int) { out += 'n'; }
    void write(bool flag, int) { out += flag ? 't' : 'f'; }

    void write(std::int32_t number, int)
    {
        if (number == 0) {
            out += 'z';
        } else {
            out += 'i';
            out += std::to_string(number);
        }
    }

    void write(double number, int depth)
    {
        if (std::isnan(number)) {
            out += 'k';
        } else if (std::isinf(number)) {
            out += number < 0 ? 'm' : 'p';
        } else if (number == std::trunc(number) && number >= -2147483648.0 && number <= 2147483647.0 &&
                   !(number == 0 && std::signbit(number))) {
            // A whole double in int32 range goes out as an integer, so 5.0 gives "i5"; -0.0 is
            // kept apart because "z" would lose its sign.
            write(static_cast<std::int32_t>(number), depth);
        } else {
            // Anything else gets shortest round-trip text, so 0.5 gives "d0.5" and -0.0 gives
            // "d-0".
            out += 'd';
            out += numberToText(number);
        }
    }

    void write(const std::string& text, int)
    {
        // The index argument is the size before insertion, so the first string gets 0 and the next
        // gets 1; a repeat keeps its old index.
        const auto [entry, added] = strings_.try_emplace(text, static_cast<std::int32_t>(strings_.size()));
        if (!added) {
            out += 'R';
            out += std::to_string(entry->second);
            return;
        }
        std::string escaped;
        appendEscaped(escaped, text);
        out += 'y';
        // The length counts escaped bytes: "a b" is written "y5:a%20b".
        out += std::to_string(escaped.size());
        out += ':';
        out += escaped;
    }

    static void enter(int depth)
    {
        // With MAX_DEPTH 256, the 256th nested container passes and the 257th throws.
        if (depth > Serializer::MAX_DEPTH) {
            throw Failure("Serializer: nesting deeper than " + std::to_string(Serializer::MAX_DEPTH) + " levels");
        }
    }

    void write(const std::shared_ptr<ValueArray>& array, int depth)
    {
        enter(++depth);
        out += 'a';
        // Nulls are only counted and get written when a non-null or the end arrives, so
        // [1,null,null,null] gives "ai1u3h".
        std::size_t nulls = 0;
        for (const Value& element : *array) {
            if (element.isNull()) {
                ++nulls;
                continue;
            }
            flushNulls(nulls);
            value(element, depth);
        }
        flushNulls(nulls);
        out += 'h';
    }

    void flushNulls(std::size_t& nulls)
    {
        if (nulls == 1) {
            out += 'n';
        } else if (nulls > 1) {
            out += 'u';
            out += std::to_string(nulls);
        }
        nulls = 0;
    }

    void write(const std::shared_ptr<ValueMap>& map, int depth)
    {
        enter(++depth);
        out += 'b';
        map->forEach([&](const std::string& key, const Value& element) {
            write(key, depth);
            value(element, depth);
        });
        out += 'h';
    }

    void write(const std::shared_ptr<ByteArray>& bytes, int depth)
    {
        enter(depth + 2);  // the record and its "b" array
        out += 'c';
        write(std::string(ByteArray::CLASS_NAME), depth);
        field("byteLength", bytes->byteLength);
        field("position", bytes->position);
        write(std::string("endian"), depth);
        // An absent endian is a bare null; a present one goes through the string table.
        if (bytes->endian) {
            write(*bytes->endian, depth);
        } else {
            out += 'n';
        }
        field("bytesAvailable", bytes->bytesAvailable);
        write(std::string("bigEndian"), depth);
        write(bytes->bigEndian, depth);
        write(std::string("b"), depth);
        out += 'a';
        for (const std::uint8_t byte : bytes->b) {
            // Elements are concatenated with no separator, so bytes 0 and 17 give "zi17".
            const ByteElement& element = BYTE_ELEMENTS[byte];
            out.append(element.text, element.size);
        }
        out += 'h';
        field("length", bytes->length);
        out += 'g';
    }

    void field(const char* name, std::int32_t number)
    {
        write(std::string(name), 0);
        write(number, 0);
    }
};

}  // namespace

std::string Serializer::run(const Value& value)
{
    // A new Writer per call, so back-reference numbers restart at 0 for each run.
    Writer writer;
    writer.value(value, 0);
    return std::move(writer.out);
}

}  // namespace pf::sys
