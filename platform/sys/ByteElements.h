#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pf::sys {

// The ways of reading the elements of a byte array in the writer's layout: one element at a
// time, sixteen lanes at a time (SSE2), thirty-two packed by table shuffles (AVX2), or
// sixty-four with the bytes packed by the processor (AVX-512). Each reads the same bytes and
// refuses the same texts.
enum class ElementReader {
    EachElement,
    Lanes16,
    Lanes32,
    Lanes64,
};

// The readers this processor runs, slowest first: the last is the one to use.
std::span<const ElementReader> elementReaders();

// What a reader found: the array's closing "h" (null when the text breaks the layout) and
// the number of bytes written.
struct Elements
{
    const char* close = nullptr;
    std::size_t count = 0;
};

// The elements from `from` up to the first "h" before `end`: "z" for 0, "i" and one to three
// digits for 0 to 255. Writes their bytes at `out`, which has room for one per byte of text
// (Lanes32 writes anything in that room past the last byte). Lanes16 and Lanes32 also read the
// three bytes before `from`, which must lie in the text.
Elements readElements(ElementReader reader, const char* from, const char* end, std::uint8_t* out);

}  // namespace pf::sys
