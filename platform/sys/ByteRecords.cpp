#include "platform/sys/ByteRecords.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sys/UrlDecode.h"

namespace pf::sys {

namespace {

unsigned digitOf(char c)
{
    return static_cast<unsigned char>(c) - unsigned{'0'};
}

#if defined(__SSE2__)
__m128i lanesOf(const char* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The lanes holding a digit (0xFF) and the digits' values (0 in every other lane).
struct Digits
{
    __m128i lanes;
    __m128i values;
};

Digits digitsAt(const char* at)
{
    const __m128i fromZero = _mm_sub_epi8(lanesOf(at), _mm_set1_epi8('0'));
    const __m128i lanes = _mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero);
    return {lanes, _mm_and_si128(fromZero, lanes)};
}

// Ten times each lane, wrapping at 256.
__m128i timesTen(__m128i value)
{
    const __m128i twice = _mm_add_epi8(value, value);
    const __m128i four = _mm_add_epi8(twice, twice);
    return _mm_add_epi8(_mm_add_epi8(four, four), twice);
}

__m128i lanesEqual(const char* at, char c)
{
    return _mm_cmpeq_epi8(lanesOf(at), _mm_set1_epi8(c));
}

// Sixteen bytes of elements: in each lane the byte of the number whose last digit it holds
// (0 in a tag), the lanes that hold a tag, and into `bad` every lane that breaks the layout.
struct Lanes
{
    __m128i bytes;
    unsigned tags;
};

Lanes lanesAt(const char* at, __m128i& bad)
{
    const auto [d0, v0] = digitsAt(at);
    const auto [d1, v1] = digitsAt(at - 1);
    const auto [d2, v2] = digitsAt(at - 2);
    const __m128i d3 = digitsAt(at - 3).lanes;
    const __m128i tens = timesTen(v1);
    const __m128i hundreds = timesTen(timesTen(_mm_and_si128(v2, d1)));
    const __m128i units = _mm_add_epi8(v0, tens);
    const __m128i bytes = _mm_and_si128(_mm_add_epi8(units, hundreds), d0);
    const __m128i isI = lanesEqual(at, 'i');
    const __m128i isZ = lanesEqual(at, 'z');
    const __m128i afterI = lanesEqual(at - 1, 'i');
    const __m128i afterZ = lanesEqual(at - 1, 'z');
    // A tag other than "i" and "z", a digit after "z", a tag after "i", a fourth digit, and
    // three digits above 255.
    const __m128i three = _mm_and_si128(_mm_and_si128(d0, d1), d2);
    const __m128i overHundreds = _mm_cmpeq_epi8(_mm_max_epu8(v2, _mm_set1_epi8(3)), v2);
    const __m128i overUnits = _mm_and_si128(_mm_cmpeq_epi8(v2, _mm_set1_epi8(2)),
                                            _mm_cmpeq_epi8(_mm_max_epu8(units, _mm_set1_epi8(56)), units));
    __m128i wrong = _mm_andnot_si128(_mm_or_si128(_mm_or_si128(d0, isI), isZ), _mm_set1_epi8(-1));
    wrong = _mm_or_si128(wrong, _mm_and_si128(afterZ, d0));
    wrong = _mm_or_si128(wrong, _mm_andnot_si128(d0, afterI));
    wrong = _mm_or_si128(wrong, _mm_and_si128(three, d3));
    wrong = _mm_or_si128(wrong, _mm_and_si128(three, _mm_or_si128(overHundreds, overUnits)));
    bad = _mm_or_si128(bad, wrong);
    return {bytes, ~static_cast<unsigned>(_mm_movemask_epi8(d0)) & 0xFFFF};
}
#endif

// The bytes between `from` and `to` that are no digit.
std::size_t tagCount(const char* from, const char* to)
{
    std::size_t count = static_cast<std::size_t>(to - from);
#if defined(__SSE2__)
    // Each lane counts its digits, at most 255 times before the sums are taken out.
    while (to - from >= 16) {
        __m128i digits = _mm_setzero_si128();
        for (int round = 0; round < 255 && to - from >= 16; ++round, from += 16)
            digits = _mm_sub_epi8(digits, digitsAt(from).lanes);
        const __m128i sums = _mm_sad_epu8(digits, _mm_setzero_si128());
        count -= static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    for (; from != to; ++from)
        count -= digitOf(*from) <= 9 ? 1 : 0;
    return count;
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
        if (close == nullptr || (p_ != close && digitOf(*p_) <= 9))
            return false;
        out.resize(tagCount(p_, close));
        std::uint8_t* to = out.data();
        std::uint8_t* const last = to + out.size();
        const char* p = p_;
#if defined(__SSE2__)
        // Sixty-four bytes at a time: each element's byte is made in the lane of its last byte,
        // the one before a tag, and the layout is checked in every lane at once. A lane looks
        // three bytes back, which always lie in the text: the record's class name comes first.
        __m128i bad = _mm_setzero_si128();
        const char* block = p_;
        for (; close - block >= 64; block += 64) {
            alignas(16) std::uint8_t bytes[64];
            std::uint64_t tags = 0;
            for (int lane = 0; lane < 64; lane += 16) {
                const Lanes here = lanesAt(block + lane, bad);
                _mm_store_si128(reinterpret_cast<__m128i*>(bytes + lane), here.bytes);
                tags |= std::uint64_t{here.tags} << lane;
            }
            for (std::uint64_t ends = tags >> 1 | std::uint64_t{digitOf(block[64]) > 9} << 63; ends != 0;
                 ends &= ends - 1)
                *to++ = bytes[std::countr_zero(ends)];
        }
        // An "i" closing the last block is checked by no lane: the byte after it lies beyond.
        if (_mm_movemask_epi8(bad) != 0 || (block != p_ && block[-1] == 'i' && digitOf(*block) > 9))
            return false;
        // The element that runs on past the last block is read below, from its tag.
        for (p = block; digitOf(*p) <= 9;)
            --p;
#endif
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
