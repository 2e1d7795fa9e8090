#include "platform/sys/ByteLanes.h"

#if defined(__x86_64__)

#include <array>

#include <immintrin.h>

namespace pf::sys {

namespace {

// One bit per byte of a block of sixty-four.
using Lanes = unsigned long long;

// The lane `back` lanes before each lane, as indices of a two-block permute: below 64 the
// block itself, from 64 the block before it.
constexpr std::array<unsigned char, 64> lanesBack(int back)
{
    std::array<unsigned char, 64> index{};
    for (int lane = 0; lane < 64; ++lane)
        index[static_cast<std::size_t>(lane)] =
            static_cast<unsigned char>(lane >= back ? lane - back : 128 + lane - back);
    return index;
}

// A digit times `scale`, wrapping at 256, for a byte shuffle: the sixteen entries of a table
// repeated in each of the four 128-bit lanes.
constexpr std::array<unsigned char, 64> timesDigit(int scale)
{
    std::array<unsigned char, 64> table{};
    for (int lane = 0; lane < 64; ++lane)
        table[static_cast<std::size_t>(lane)] = static_cast<unsigned char>(lane % 16 * scale);
    return table;
}

// For each value of a byte's low six bits, the one byte of the layout ending so ("0" to "9",
// "h", "i", "z"), or one that ends otherwise: a byte is of the layout when it equals the
// entry its own low bits pick.
constexpr std::array<unsigned char, 64> layoutBytes()
{
    std::array<unsigned char, 64> table{};
    for (int low = 0; low < 64; ++low)
        table[static_cast<std::size_t>(low)] = static_cast<unsigned char>(low ^ 1);
    for (const char c : {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'h', 'i', 'z'})
        table[static_cast<std::size_t>(c & 63)] = static_cast<unsigned char>(c);
    return table;
}

alignas(64) constexpr std::array<unsigned char, 64> LAYOUT_BYTES = layoutBytes();
alignas(64) constexpr std::array<unsigned char, 64> ONE_BACK = lanesBack(1);
alignas(64) constexpr std::array<unsigned char, 64> TWO_BACK = lanesBack(2);
alignas(64) constexpr std::array<unsigned char, 64> THREE_BACK = lanesBack(3);
alignas(64) constexpr std::array<unsigned char, 64> TENS = timesDigit(10);
// Above 2 a hundreds digit is refused, whatever it adds.
alignas(64) constexpr std::array<unsigned char, 64> HUNDREDS = timesDigit(100);

// The lanes' bytes picked by `ends`, written packed at `to`: nothing past the last is touched.
[[gnu::target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt")]] std::uint8_t*
writeEnds(std::uint8_t* to, Lanes ends, __m512i bytes)
{
    const auto count = static_cast<unsigned>(_mm_popcnt_u64(ends));
    _mm512_mask_storeu_epi8(to, _bzhi_u64(~Lanes{0}, count), _mm512_maskz_compress_epi8(ends, bytes));
    return to + count;
}

}  // namespace

// Sixty-four bytes at a time, each lane looking one to three lanes back through the lanes
// of the block before: an element's byte is made in the lane of its last byte, the layout is
// checked in every lane at once, and the elements' bytes are packed by the processor.
[[gnu::target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt")]] Elements
readLanes64(const char* from, const char* end, std::uint8_t* out)
{
    const __m512i oneBack = _mm512_load_si512(ONE_BACK.data());
    const __m512i twoBack = _mm512_load_si512(TWO_BACK.data());
    const __m512i threeBack = _mm512_load_si512(THREE_BACK.data());
    const __m512i tens = _mm512_load_si512(TENS.data());
    const __m512i hundreds = _mm512_load_si512(HUNDREDS.data());
    const __m512i nine = _mm512_set1_epi8(9);
    const __m512i layout = _mm512_load_si512(LAYOUT_BYTES.data());
    // Before the first block: no digit, no tag.
    __m512i lastValues = _mm512_set1_epi8(-1);
    Lanes bad = 0;
    std::uint8_t* to = out;
    for (const char* at = from;; at += 64) {
        const auto left = static_cast<unsigned long long>(end - at);
        const Lanes inText = left >= 64 ? ~Lanes{0} : _bzhi_u64(~Lanes{0}, static_cast<unsigned>(left));
        const __m512i text = _mm512_maskz_loadu_epi8(inText, at);
        const __m512i values = _mm512_sub_epi8(text, _mm512_set1_epi8('0'));
        const __m512i values1 = _mm512_permutex2var_epi8(values, oneBack, lastValues);
        const __m512i values2 = _mm512_permutex2var_epi8(values, twoBack, lastValues);
        const __m512i values3 = _mm512_permutex2var_epi8(values, threeBack, lastValues);
        const Lanes digits = _mm512_cmple_epu8_mask(values, nine);
        const Lanes ofLayout = _mm512_cmpeq_epi8_mask(text, _mm512_permutex2var_epi8(layout, text, layout));
        const Lanes closes = _mm512_cmpeq_epi8_mask(text, _mm512_set1_epi8('h'));
        const Lanes afterI = _mm512_cmpeq_epi8_mask(values1, _mm512_set1_epi8('i' - '0'));
        const Lanes two = _mm512_mask_cmple_epu8_mask(digits, values1, nine);
        const Lanes three = _mm512_mask_cmple_epu8_mask(two, values2, nine);
        const __m512i ones = _mm512_maskz_mov_epi8(digits, values);
        const __m512i units = _mm512_mask_add_epi8(ones, two, ones, _mm512_shuffle_epi8(tens, values1));
        const __m512i hundred = _mm512_shuffle_epi8(hundreds, values2);
        const __m512i bytes = _mm512_mask_add_epi8(units, three, units, hundred);
        // A byte that is no digit nor tag, a fourth digit, three digits above 255 (a hundreds
        // digit above 2, or a sum that wrapped); and, up to the closing "h", a first digit
        // after no "i" or an "i" before no digit.
        const Lanes wrong = ~ofLayout | _mm512_mask_cmple_epu8_mask(three, values3, nine) |
                            _mm512_mask_cmpgt_epu8_mask(three, values2, _mm512_set1_epi8(2)) |
                            _mm512_mask_cmplt_epu8_mask(three, bytes, hundred);
        const Lanes bare = (afterI ^ digits) & ~two;
        if (closes != 0) {
            const Lanes close = closes & (0 - closes);
            const Lanes before = close - 1;
            if ((bad | (wrong & before) | (bare & (before | close))) != 0)
                return {};
            to = writeEnds(to, (~digits >> 1) & before, bytes);
            return {at + __builtin_ctzll(close), static_cast<std::size_t>(to - out)};
        }
        // No "h" here: the array runs on past this block, which the text must hold.
        if (left <= 64)
            return {};
        bad |= wrong | bare;
        const Lanes nextIsTag = digitOf(at[64]) > 9 ? 1 : 0;
        to = writeEnds(to, (~digits >> 1) | nextIsTag << 63, bytes);
        lastValues = values;
    }
}

}  // namespace pf::sys

#endif
