#include "platform/sys/ByteLanes.h"

#if defined(__SSE2__)

#include <bit>
#include <cstring>

#include <emmintrin.h>

namespace pf::sys {

namespace {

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

}  // namespace

Elements readLanes16(const char* from, const char* end, std::uint8_t* out)
{
    const auto* const close = static_cast<const char*>(std::memchr(from, 'h', static_cast<std::size_t>(end - from)));
    if (close == nullptr || (from != close && digitOf(*from) <= 9))
        return {};
    std::uint8_t* to = out;
    // Sixty-four bytes at a time: each element's byte is made in the lane of its last byte,
    // the one before a tag, and the layout is checked in every lane at once. A lane looks
    // three bytes back, which always lie in the text: the record's class name comes first.
    __m128i bad = _mm_setzero_si128();
    const char* block = from;
    for (; close - block >= 64; block += 64) {
        alignas(16) std::uint8_t bytes[64];
        std::uint64_t tags = 0;
        for (int lane = 0; lane < 64; lane += 16) {
            const Lanes here = lanesAt(block + lane, bad);
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes + lane), here.bytes);
            tags |= std::uint64_t{here.tags} << lane;
        }
        for (std::uint64_t ends = tags >> 1 | std::uint64_t{digitOf(block[64]) > 9} << 63; ends != 0; ends &= ends - 1)
            *to++ = bytes[std::countr_zero(ends)];
    }
    if (_mm_movemask_epi8(bad) != 0)
        return {};
    return readAfterBlocks(from, block, close, out, to);
}

}  // namespace pf::sys

#endif
