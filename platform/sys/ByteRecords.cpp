/*
 * Reads a byte-array map straight from text by walking one cursor, p_, forward through it: map()
 * takes "b", then a key string and a record per entry until "h". A record is "c", a class name
 * that must match ByteArray::CLASS_NAME, then field name and value pairs until "g". Any byte out
 * of place makes the step return false, and readByteRecords then answers nothing. Every "y" string
 * is remembered so that later "R" references can reuse it. The element arrays are handed to
 * readElements, which writes into one scratch buffer that all the arrays share.
 */
#include "platform/sys/ByteRecords.h"

#include <cstdint>

#include "platform/sys/ByteElements.h"
#include "platform/sys/ByteLanes.h"
#include "platform/sys/UrlDecode.h"

namespace pf::sys {

namespace {

class Reader
{
public:
    Reader(std::string_view text, ElementReader elements)
        : p_(text.data()), end_(text.data() + text.size()), elementReader_(elements)
    {}

    bool map(std::vector<ByteRecord>& records)
    {
        // An empty map is just "bh" and yields no records; a text that ends before "h" fails in
        // string().
        if (!take('b'))
            return false;
        while (!take('h')) {
            std::string_view key;
            if (!string(key))
                return false;
            auto bytes = std::make_shared<ByteArray>();
            if (!record(*bytes))
                return false;
            // The key is stored as written and decoded only here, after its record has been read
            // in full.
            records.push_back({urlDecode(key), std::move(bytes)});
        }
        return true;
    }

private:
    const char* p_;
    const char* const end_;
    const ElementReader elementReader_;
    // Every string read so far, as written (escaped), for the references to them.
    std::vector<std::string_view> strings_;
    // Where arrays are read before they are copied out, so no vector is zero-filled first:
    // room for one byte per byte of text after the first array.
    std::unique_ptr<std::uint8_t[]> elements_;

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
        // The index counts every "y" string read so far, whatever its role (key, class name, field
        // name or endian). For example, after "y3:abc", "R0" yields "abc".
        if (take('R')) {
            std::int32_t index = 0;
            if (!number(index) || index < 0 || static_cast<std::size_t>(index) >= strings_.size())
                return false;
            raw = strings_[static_cast<std::size_t>(index)];
            return true;
        }
        std::int32_t length = 0;
        // The length is checked against the bytes left after ":", so the view never runs past the
        // text.
        if (!take('y') || !number(length) || length < 0 || !take(':') || length > end_ - p_)
            return false;
        raw = {p_, static_cast<std::size_t>(length)};
        p_ += length;
        strings_.push_back(raw);
        return true;
    }

    // One to nine digits after an optional "-": every such number fits.
    bool number(std::int32_t& out)
    {
        const bool negative = take('-');
        const char* const start = p_;
        std::int32_t value = 0;
        // The loop stops after nine digits, and the check below refuses a tenth. So "1234567890"
        // fails rather than being read as 123456789, and at most 999999999 stays within int32. A
        // bare "-" fails because no digit follows it.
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
        // "z" is zero; "i" must be followed by a number, which may be negative here.
        return take('i') && number(out);
    }

    bool record(ByteArray& bytes)
    {
        std::string_view className;
        // Names are compared as written: one with escapes matches none and is left to the
        // general reader.
        if (!take('c') || !string(className) || className != ByteArray::CLASS_NAME)
            return false;
        // Field names choose their reader in value(). An unknown field fails the whole read, and a
        // repeated field overwrites its earlier value.
        while (!take('g')) {
            std::string_view field;
            if (!string(field) || !value(bytes, field))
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
            // The byte is looked at before it is taken. Any byte other than "t" or "f" sets false,
            // and then both takes fail, so the record fails.
            bytes.bigEndian = p_ != end_ && *p_ == 't';
            return take('t') || take('f');
        }
        if (field == "endian") {
            // "n" writes no string and clears the endian.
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

    bool elements(std::vector<std::uint8_t>& out)
    {
        if (!take('a'))
            return false;
        // The buffer is sized once, from the first array. Every later array begins further on, so
        // it has fewer bytes left and fits in that room.
        if (!elements_)
            elements_ = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(end_ - p_));
        // On success the close pointer is the array's "h", and the cursor moves just past it
        // below.
        const Elements read = readElements(elementReader_, p_, end_, elements_.get());
        if (read.close == nullptr)
            return false;
        // The bytes are copied out so that the next array can reuse the same buffer.
        out.assign(elements_.get(), elements_.get() + read.count);
        p_ = read.close + 1;
        return true;
    }
};

}  // namespace

std::optional<std::vector<ByteRecord>> readByteRecords(std::string_view text)
{
    // elementReaders lists the readers slowest first, so back() picks the fastest this processor
    // runs.
    return readByteRecords(text, elementReaders().back());
}

std::optional<std::vector<ByteRecord>> readByteRecords(std::string_view text, ElementReader elements)
{
    std::vector<ByteRecord> records;
    Reader reader(text, elements);
    // On a failure the records read so far are dropped, not returned in part.
    if (!reader.map(records))
        return std::nullopt;
    return records;
}

}  // namespace pf::sys
