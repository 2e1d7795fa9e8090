#include "platform/display/PlainPng.h"

#include "platform/sys/Zlib.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace pf::display {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
constexpr std::size_t kBytesPerPixel = 4;
// Chunks libpng reads without changing a pixel of an RGBA picture it gives as BGRA.
constexpr std::array<std::string_view, 6> kHarmless = {"bKGD", "tEXt", "zTXt", "iTXt", "tIME", "pHYs"};

std::uint32_t bigEndian(std::string_view bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

struct Chunk
{
    std::string_view type;
    std::string_view data;
};

// The chunk at `at`, which then moves past it; null when it is cut short or its CRC is wrong.
std::optional<Chunk> nextChunk(std::string_view bytes, std::size_t& at)
{
    if (bytes.size() - at < 12)
        return std::nullopt;
    const std::uint32_t length = bigEndian(bytes, at);
    if (length > bytes.size() - at - 12)
        return std::nullopt;
    const std::string_view typed = bytes.substr(at + 4, 4 + length);
    if (pf::sys::crc32(typed) != bigEndian(bytes, at + 8 + length))
        return std::nullopt;
    at += 12 + length;
    return Chunk{typed.substr(0, 4), typed.substr(4)};
}

struct Header
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::optional<Header> plainHeader(const Chunk& chunk, int maxSide)
{
    if (chunk.type != "IHDR" || chunk.data.size() != 13)
        return std::nullopt;
    const Header header{bigEndian(chunk.data, 0), bigEndian(chunk.data, 4)};
    const auto side = static_cast<std::uint32_t>(maxSide);
    // 8 bits, RGBA, deflate, adaptive filters, not interlaced.
    if (header.width == 0 || header.height == 0 || header.width > side || header.height > side ||
        chunk.data.substr(8) != std::string_view("\x08\x06\x00\x00\x00", 5))
        return std::nullopt;
    return header;
}

// The neighbour nearest to left + above - aboveLeft, ties to left, then above; written to
// pick without a jump, as the bytes give the branches no pattern.
std::uint8_t paeth(std::uint8_t left, std::uint8_t above, std::uint8_t aboveLeft)
{
    const int toLeft = std::abs(above - aboveLeft);
    const int toAbove = std::abs(left - aboveLeft);
    const int toAboveLeft = std::abs(left + above - 2 * aboveLeft);
    const std::uint8_t nearer = toAbove < toLeft ? above : left;
    return toAboveLeft < std::min(toLeft, toAbove) ? aboveLeft : nearer;
}

// Undoes one row's filter where it lies: `row` begins `shift` bytes before the filtered bytes,
// which it overwrites only once read; `above` is the row above, unfiltered. The first pixel
// has nothing on its left: it counts as zeros. False for an unknown filter.
bool unfilter(std::uint8_t filter, std::uint8_t* row, std::size_t shift, const std::uint8_t* above, std::size_t length)
{
    constexpr std::size_t n = kBytesPerPixel;
    const std::uint8_t* in = row + shift;
    const auto add = [](std::uint8_t a, int b) { return static_cast<std::uint8_t>(a + b); };
    switch (filter) {
    case 0: std::memmove(row, in, length); return true;
    case 1:
        for (std::size_t i = 0; i < n; ++i)
            row[i] = in[i];
        for (std::size_t i = n; i < length; ++i)
            row[i] = add(in[i], row[i - n]);
        return true;
    case 2:
        for (std::size_t i = 0; i < length; ++i)
            row[i] = add(in[i], above[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < n; ++i)
            row[i] = add(in[i], above[i] >> 1);
        for (std::size_t i = n; i < length; ++i)
            row[i] = add(in[i], (row[i - n] + above[i]) >> 1);
        return true;
    case 4:
        for (std::size_t i = 0; i < n; ++i)
            row[i] = add(in[i], above[i]);
        for (std::size_t i = n; i < length; ++i)
            row[i] = add(in[i], paeth(row[i - n], above[i], above[i - n]));
        return true;
    default: return false;
    }
}

// RGBA bytes to ARGB8888 words (B, G, R, A in memory), two pixels at a time.
void swapRedAndBlue(std::uint8_t* row, std::size_t length)
{
    constexpr std::uint64_t kGreenAlpha = 0xFF00FF00FF00FF00u;
    constexpr std::uint64_t kLow = 0x000000FF000000FFu;
    std::size_t x = 0;
    for (; x + 8 <= length; x += 8) {
        std::uint64_t pair;
        std::memcpy(&pair, row + x, sizeof pair);
        pair = (pair & kGreenAlpha) | ((pair >> 16) & kLow) | ((pair & kLow) << 16);
        std::memcpy(row + x, &pair, sizeof pair);
    }
    if (x < length)
        std::swap(row[x], row[x + 2]);
}

// The inflated rows (a filter byte, then the row) become the picture in the same buffer:
// each row lands before where its own filtered bytes began, so no row still to read is
// overwritten. A row turns to ARGB once the row below no longer needs it.
bool unfilterInPlace(std::uint8_t* buffer, std::size_t stride, std::uint32_t height)
{
    const std::vector<std::uint8_t> none(stride, 0);
    const std::uint8_t* above = none.data();
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = buffer + y * stride;
        const std::uint8_t filter = buffer[y * (stride + 1)];
        if (!unfilter(filter, row, y + 1, above, stride))
            return false;
        if (y > 0)
            swapRedAndBlue(buffer + (y - 1) * stride, stride);
        above = row;
    }
    swapRedAndBlue(buffer + (height - 1) * stride, stride);
    return true;
}

}  // namespace

std::optional<PlainPng> decodePlainPng(std::string_view bytes, int maxSide)
{
    if (!bytes.starts_with(kSignature))
        return std::nullopt;
    std::size_t at = kSignature.size();
    const std::optional<Chunk> first = nextChunk(bytes, at);
    const std::optional<Header> header = first ? plainHeader(*first, maxSide) : std::nullopt;
    if (!header)
        return std::nullopt;
    // The chunks up to the end, checked; the image data in one piece: a single chunk read
    // where it lies, several joined.
    std::vector<Chunk> chunks;
    std::size_t dataSize = 0;
    bool seenData = false;
    for (;;) {
        const std::optional<Chunk> chunk = nextChunk(bytes, at);
        if (!chunk)
            return std::nullopt;
        if (chunk->type == "IEND") {
            if (!chunk->data.empty() || at != bytes.size())
                return std::nullopt;
            break;
        }
        if (chunk->type == "IDAT") {
            // Data chunks stand together, an empty one too: libpng refuses any split.
            if (seenData && chunks.back().type != "IDAT")
                return std::nullopt;
            seenData = true;
            dataSize += chunk->data.size();
        } else if (std::find(kHarmless.begin(), kHarmless.end(), chunk->type) == kHarmless.end()) {
            return std::nullopt;
        }
        chunks.push_back(*chunk);
    }
    std::string joined;
    std::string_view data;
    for (const Chunk& chunk : chunks) {
        if (chunk.type != "IDAT")
            continue;
        if (chunk.data.size() == dataSize) {
            data = chunk.data;
            break;
        }
        joined.reserve(dataSize);
        joined += chunk.data;
        data = joined;
    }
    if (data.empty())
        return std::nullopt;
    const std::size_t stride = header->width * kBytesPerPixel;
    const std::size_t inflated = header->height * (stride + 1);
    PlainPng picture{static_cast<int>(header->width), static_cast<int>(header->height),
                     std::make_unique_for_overwrite<std::uint8_t[]>(inflated)};
    if (!pf::sys::inflateExactly(data, picture.pixels.get(), inflated) ||
        !unfilterInPlace(picture.pixels.get(), stride, header->height))
        return std::nullopt;
    return picture;
}

}  // namespace pf::display
