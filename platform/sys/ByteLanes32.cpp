#include "platform/sys/ByteLanes.h"

#if defined(__x86_64__)

#include <array>
#include <cstring>

#include <immintrin.h>

namespace pf::sys {

namespace {

// For each set of eight lanes, the lanes picked, in order: a byte shuffle that packs them.
constexpr std::array<std::array<unsigned char, 8>, 256> packings()
{
    std::array<std::array<unsigned char, 8>, 256> table{};
    for (unsigned picked = 0; picked < 256; ++picked) {
        unsigned count = 0;
        for (unsigned lane = 0; lane < 8; ++lane)
            if ((picked >> lane & 1) != 0)
                table[picked][count++] = static_cast<unsigned char>(lane);
    }
    return table;
}

constexpr std::array<std::array<unsigned char, 8>, 256> PACKINGS = packings();

// A digit times ten, and times a hundred wrapping at 256, for a byte shuffle in each 128-bit lane.
constexpr std::array<unsigned char, 32> timesDigit(int scale)
{
    std::array<unsigned char, 32> table{};
    for (int lane = 0; lane < 32; ++lane)
        table[static_cast<std::size_t>(lane)] = static_cast<unsigned char>(lane % 16 * scale);
    return table;
}

alignas(32) constexpr std::array<unsigned char, 32> TENS = timesDigit(10);
alignas(32) constexpr std::array<unsigned char, 32> HUNDREDS = timesDigit(100);

struct Digits
{
    __m256i lanes;   // 0xFF where a digit lies
    __m256i values;  // its value there, 0 elsewhere
};

[[gnu::target("avx2")]] Digits digitsAt(const char* at)
{
    const __m256i fromZero =
        _mm256_sub_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), _mm256_set1_epi8('0'));
    const __m256i lanes = _mm256_cmpeq_epi8(_mm256_min_epu8(fromZero, _mm256_set1_epi8(9)), fromZero);
    return {lanes, _mm256_and_si256(fromZero, lanes)};
}

[[gnu::target("avx2")]] __m256i lanesEqual(const char* at, char c)
{
    return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), _mm256_set1_epi8(c));
}

// The eight lanes of `bytes` from `first` that `picked` names, written packed at `to`, and
// seven bytes of anything after them.
[[gnu::target("avx2,popcnt")]] std::uint8_t* pack(std::uint8_t* to, __m128i bytes, unsigned first, unsigned picked)
{
    const __m128i order = _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(PACKINGS[picked].data())),
                                       _mm_set1_epi8(static_cast<char>(first)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(bytes, order));
    return to + _mm_popcnt_u32(picked);
}

}  // namespace

// Thirty-two bytes at a time, as the sixteen-lane reader reads them, the elements' bytes
// packed eight lanes at a time by a shuffle from a table.
[[gnu::target("avx2,popcnt")]] Elements readLanes32(const char* from, const char* end, std::uint8_t* out)
{
    const auto* const close = static_cast<const char*>(std::memchr(from, 'h', static_cast<std::size_t>(end - from)));
    if (close == nullptr || (from != close && digitOf(*from) <= 9))
        return {};
    const __m256i tensTable = _mm256_load_si256(reinterpret_cast<const __m256i*>(TENS.data()));
    const __m256i hundredsTable = _mm256_load_si256(reinterpret_cast<const __m256i*>(HUNDREDS.data()));
    std::uint8_t* to = out;
    __m256i bad = _mm256_setzero_si256();
    const char* block = from;
    for (; close - block >= 32; block += 32) {
        const auto [d0, v0] = digitsAt(block);
        const auto [d1, v1] = digitsAt(block - 1);
        const auto [d2, v2] = digitsAt(block - 2);
        const __m256i d3 = digitsAt(block - 3).lanes;
        const __m256i units = _mm256_add_epi8(v0, _mm256_shuffle_epi8(tensTable, v1));
        const __m256i hundreds = _mm256_shuffle_epi8(hundredsTable, _mm256_and_si256(v2, d1));
        const __m256i bytes = _mm256_and_si256(_mm256_add_epi8(units, hundreds), d0);
        // A tag other than "i" and "z", a digit after "z", a tag after "i", a fourth digit, and
        // three digits above 255.
        const __m256i three = _mm256_and_si256(_mm256_and_si256(d0, d1), d2);
        const __m256i overHundreds = _mm256_cmpeq_epi8(_mm256_max_epu8(v2, _mm256_set1_epi8(3)), v2);
        const __m256i overUnits =
            _mm256_and_si256(_mm256_cmpeq_epi8(v2, _mm256_set1_epi8(2)),
                             _mm256_cmpeq_epi8(_mm256_max_epu8(units, _mm256_set1_epi8(56)), units));
        const __m256i tags = _mm256_or_si256(lanesEqual(block, 'i'), lanesEqual(block, 'z'));
        bad = _mm256_or_si256(bad, _mm256_andnot_si256(_mm256_or_si256(d0, tags), _mm256_set1_epi8(-1)));
        bad = _mm256_or_si256(bad, _mm256_and_si256(lanesEqual(block - 1, 'z'), d0));
        bad = _mm256_or_si256(bad, _mm256_andnot_si256(d0, lanesEqual(block - 1, 'i')));
        bad = _mm256_or_si256(bad,
                              _mm256_and_si256(three, _mm256_or_si256(d3, _mm256_or_si256(overHundreds, overUnits))));
        const unsigned digits = static_cast<unsigned>(_mm256_movemask_epi8(d0));
        const unsigned ends = ~digits >> 1 | unsigned{digitOf(block[32]) > 9} << 31;
        const __m128i low = _mm256_castsi256_si128(bytes);
        const __m128i high = _mm256_extracti128_si256(bytes, 1);
        to = pack(to, low, 0, ends & 0xFF);
        to = pack(to, low, 8, ends >> 8 & 0xFF);
        to = pack(to, high, 0, ends >> 16 & 0xFF);
        to = pack(to, high, 8, ends >> 24);
    }
    if (_mm256_movemask_epi8(bad) != 0)
        return {};
    return readAfterBlocks(from, block, close, out, to);
}

}  // namespace pf::sys

#endif
