/*
 * Decodes a text run of elements, each 'z' for a zero byte or 'i' followed by one to three decimal
 * digits, up to an 'h', into bytes. elementReaders lists the readers this CPU can run, detected
 * once, with EachElement always first. readElements dispatches to a lane reader or falls back to
 * the scalar loop. readAfterBlocks finishes a run with the scalar loop from a block boundary.
 */
#include "platform/sys/ByteElements.h"

#include <cstring>
#include <vector>

#include "platform/sys/ByteLanes.h"

namespace pf::sys {

namespace {

std::vector<ElementReader> readersHere()
{
    std::vector<ElementReader> readers{ElementReader::EachElement};
#if defined(__SSE2__)
    readers.push_back(ElementReader::Lanes16);
#endif
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"))
        readers.push_back(ElementReader::Lanes32);
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt"))
        readers.push_back(ElementReader::Lanes64);
#endif
    return readers;
}

}  // namespace

std::uint8_t* readEachElement(const char* from, const char* close, std::uint8_t* to)
{
    for (const char* p = from; p != close;) {
        const char tag = *p++;
        // A 'z' yields 0; any other tag must be 'i' with digits, checked below.
        if (tag == 'z') {
            *to++ = 0;
            continue;
        }
        const char* const digits = p;
        unsigned byte = 0;
        while (p != close && digitOf(*p) <= 9 && p - digits < 3)
            byte = byte * 10 + digitOf(*p++);
        // Rejects a wrong tag, no digits, a value over 255, or a fourth digit: "i256" and "i1234"
        // both return nullptr.
        if (tag != 'i' || p == digits || byte > 255 || (p != close && digitOf(*p) <= 9))
            return nullptr;
        *to++ = static_cast<std::uint8_t>(byte);
    }
    return to;
}

Elements readAfterBlocks(const char* from, const char* block, const char* close, std::uint8_t* out, std::uint8_t* to)
{
    // An "i" closing the last block is checked by no lane: the byte after it lies beyond.
    if (block != from && block[-1] == 'i' && digitOf(*block) > 9)
        return {};
    const char* tail = block;
    // Steps back over digits so that an element split by the block boundary is read whole from its
    // tag; a non-digit must precede block.
    while (digitOf(*tail) <= 9)
        --tail;
    to = readEachElement(tail, close, to);
    if (to == nullptr)
        return {};
    return {close, static_cast<std::size_t>(to - out)};
}

std::span<const ElementReader> elementReaders()
{
    static const std::vector<ElementReader> readers = readersHere();
    return readers;
}

Elements readElements(ElementReader reader, const char* from, const char* end, std::uint8_t* out)
{
#if defined(__x86_64__)
    if (reader == ElementReader::Lanes64)
        return readLanes64(from, end, out);
    if (reader == ElementReader::Lanes32)
        return readLanes32(from, end, out);
#endif
#if defined(__SSE2__)
    if (reader == ElementReader::Lanes16)
        return readLanes16(from, end, out);
#endif
    // Without an 'h' in range, an empty Elements is returned.
    const auto* const close = static_cast<const char*>(std::memchr(from, 'h', static_cast<std::size_t>(end - from)));
    const std::uint8_t* const last = close == nullptr ? nullptr : readEachElement(from, close, out);
    if (last == nullptr)
        return {};
    return {close, static_cast<std::size_t>(last - out)};
}

}  // namespace pf::sys
