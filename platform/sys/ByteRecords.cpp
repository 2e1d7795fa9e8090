#include "platform/sys/ByteRecords.h"

#include <cstdint>
#include <cstring>

#include "platform/sys/UrlDecode.h"

namespace pf::sys {

namespace {

unsigned digitOf(char c)
{
    return static_cast<unsigned char>(c) - unsigned{'0'};
}

class Reader
{
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool map(std::vector<ByteRecord>& records)
    {
        if (!take('b'))
            return false;
        while (!take('h')) {
            std::string_view key;
            if (!string(key))
                return false;
            auto bytes = std::make_shared<ByteArray>();
            if (!record(*bytes))
                return false;
            records.push_back({urlDecode(key), std::move(bytes)});
        }
        return true;
    }

private:
    const char* p_;
    const char* const end_;
    // Every string read so far, as written (escaped), for the references to them.
    std::vector<std::string_view> strings_;

    bool take(char c)
    {
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }

    // "y" length ":" text, or "R" and the index of a string read before.
    bool string(std::string_view& raw)
    {
        if (take('R')) {
            std::int32_t index = 0;
            if (!number(index) || index < 0 || static_cast<std::size_t>(index) >= strings_.size())
                return false;
            raw = strings_[static_cast<std::size_t>(index)];
            return true;
        }
        std::int32_t length = 0;
        if (!take('y') || !number(length) || length < 0 || !take(':') || length > end_ - p_)
            return false;
        raw = {p_, static_cast<std::size_t>(length)};
        p_ += length;
        strings_.push_back(raw);
        return true;
    }

    // A string that must read `name`; one with escapes is left to the general reader.
    bool name(std::string_view& raw) { return string(raw) && raw.find_first_of("%+") == std::string_view::npos; }

    // One to nine digits after an optional "-": every such number fits.
    bool number(std::int32_t& out)
    {
        const bool negative = take('-');
        const char* const start = p_;
        std::int32_t value = 0;
        while (p_ != end_ && digitOf(*p_) <= 9 && p_ - start < 9)
            value = value * 10 + static_cast<std::int32_t>(digitOf(*p_++));
        if (p_ == start || (p_ != end_ && digitOf(*p_) <= 9))
            return false;
        out = negative ? -value : value;
        return true;
    }

    bool integer(std::int32_t& out)
    {
        if (take('z')) {
            out = 0;
            return true;
        }
        return take('i') && number(out);
    }

    bool record(ByteArray& bytes)
    {
        std::string_view className;
        if (!take('c') || !name(className) || className != ByteArray::CLASS_NAME)
            return false;
        while (!take('g')) {
            std::string_view field;
            if (!name(field) || !value(bytes, field))
                return false;
        }
        return true;
    }

    bool value(ByteArray& bytes, std::string_view field)
    {
        if (field == "b")
            return elements(bytes.b);
        if (field == "byteLength")
            return integer(bytes.byteLength);
        if (field == "position")
            return integer(bytes.position);
        if (field == "bytesAvailable")
            return integer(bytes.bytesAvailable);
        if (field == "length")
            return integer(bytes.length);
        if (field == "bigEndian") {
            bytes.bigEndian = p_ != end_ && *p_ == 't';
            return take('t') || take('f');
        }
        if (field == "endian") {
            if (take('n')) {
                bytes.endian.reset();
                return true;
            }
            std::string_view raw;
            if (!string(raw))
                return false;
            bytes.endian = urlDecode(raw);
            return true;
        }
        return false;
    }

    // "a", then "z" for 0 and "i" with one to three digits for 1 to 255, then "h". No other
    // element can hold an "h", so the first one ends the array, and the elements are the
    // bytes that are no digit: the vector gets its size before any is read.
    bool elements(std::vector<std::uint8_t>& out)
    {
        if (!take('a'))
            return false;
        const auto* const close = static_cast<const char*>(std::memchr(p_, 'h', static_cast<std::size_t>(end_ - p_)));
        if (close == nullptr)
            return false;
        std::size_t count = 0;
        for (const char* c = p_; c != close; ++c)
            count += digitOf(*c) > 9 ? 1 : 0;
        out.resize(count);
        std::uint8_t* to = out.data();
        std::uint8_t* const last = to + count;
        const char* p = p_;
        // Four bytes after an element's tag are read at once while they lie before the "h".
        while (close - p > 4) {
            if (*p == 'z') {
                *to++ = 0;
                ++p;
                continue;
            }
            const unsigned d1 = digitOf(p[1]);
            const unsigned d2 = digitOf(p[2]);
            const unsigned d3 = digitOf(p[3]);
            const bool two = d2 <= 9;
            const bool three = two && d3 <= 9;
            const unsigned byte = three ? d1 * 100 + d2 * 10 + d3 : two ? d1 * 10 + d2 : d1;
            if (*p != 'i' || d1 > 9 || byte > 255 || (three && digitOf(p[4]) <= 9))
                return false;
            *to++ = static_cast<std::uint8_t>(byte);
            p += two ? (three ? 4 : 3) : 2;
        }
        while (p != close) {
            const char tag = *p++;
            if (tag == 'z') {
                *to++ = 0;
                continue;
            }
            const char* const digits = p;
            unsigned byte = 0;
            while (p != close && digitOf(*p) <= 9 && p - digits < 3)
                byte = byte * 10 + digitOf(*p++);
            if (tag != 'i' || p == digits || byte > 255 || (p != close && digitOf(*p) <= 9))
                return false;
            *to++ = static_cast<std::uint8_t>(byte);
        }
        p_ = close + 1;
        return to == last;
    }
};

}  // namespace

std::optional<std::vector<ByteRecord>> readByteRecords(std::string_view text)
{
    std::vector<ByteRecord> records;
    Reader reader(text);
    if (!reader.map(records))
        return std::nullopt;
    return records;
}

}  // namespace pf::sys
