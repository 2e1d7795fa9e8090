#pragma once

#include <cstdint>

#include "platform/sys/ByteElements.h"

// The readers of ByteElements, each in a source of its own so its instructions stay in it.
namespace pf::sys {

// The digit's value, or above 9 for any other byte.
inline unsigned digitOf(char c)
{
    return static_cast<unsigned char>(c) - unsigned{'0'};
}

// The elements between `from` and `close` one at a time, written from `to`: answers where
// writing stopped, null at the first fault.
std::uint8_t* readEachElement(const char* from, const char* close, std::uint8_t* to);

// The end of a reader that took whole blocks from `from` up to `block`, writing up to `to`:
// the element running on past the last block and the rest up to `close`, one at a time.
Elements readAfterBlocks(const char* from, const char* block, const char* close, std::uint8_t* out, std::uint8_t* to);

Elements readLanes16(const char* from, const char* end, std::uint8_t* out);
Elements readLanes32(const char* from, const char* end, std::uint8_t* out);
Elements readLanes64(const char* from, const char* end, std::uint8_t* out);

}  // namespace pf::sys
