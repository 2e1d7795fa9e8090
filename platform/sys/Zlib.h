#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pf::sys {

// Compresses the whole buffer as one zlib stream (header, data, checksum) at `level`
// 0-9 (-1: zlib's default). Throws pf::Failure for another level.
std::string deflate(std::string_view bytes, int level);

// Far above any pack or save file of the game.
inline constexpr std::size_t INFLATE_LIMIT = std::size_t{512} << 20;

// Inflates one zlib stream; bytes after its end are ignored. Throws pf::Failure on a
// damaged or cut stream, and when the output would pass `limit` bytes, so a small
// hostile file cannot make us allocate without bound.
std::string inflate(std::string_view bytes, std::size_t limit = INFLATE_LIMIT);

// A stream inflated whole: `size` bytes at `data`, whose buffer may be larger.
struct Inflated
{
    std::unique_ptr<char[]> data;
    std::size_t size = 0;

    std::string_view view() const noexcept { return {data.get(), size}; }
};

// inflate for a whole file held in memory, several times faster: one buffer sized from a
// guess, never zero-filled, made larger (and the stream inflated again) only when it proves
// short. Same failures and the same `limit`.
Inflated inflateWhole(std::string_view bytes, std::size_t limit = INFLATE_LIMIT);

// Inflates one zlib stream that makes exactly `size` bytes into `out`: false, and `out`
// left undefined, when the stream is damaged, makes fewer or more bytes, or does not end
// where `bytes` ends.
bool inflateExactly(std::string_view bytes, std::uint8_t* out, std::size_t size);

// The CRC-32 that PNG chunks carry.
std::uint32_t crc32(std::string_view bytes);

}  // namespace pf::sys
