/*
 * Tests deflate and the two inflaters, the streaming inflate and inflateWhole, which go through
 * the same table. The checks cover round trips over several sizes and levels, the zlib header that
 * deflate writes, a fixed known stream with trailing bytes ignored, pf::Failure on damaged input
 * and on levels outside the allowed range, and the output-size limit each inflater enforces.
 */
#include "platform/sys/Zlib.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

using pf::sys::deflate;
using pf::sys::inflate;

namespace {

// The streaming inflater and the whole-buffer one must read every stream alike.
struct Inflater
{
    const char* name;
    // Both inflaters are called through the same signature, taking the input bytes and the largest
    // output size allowed.
    std::string (*run)(std::string_view bytes, std::size_t limit);
};

const Inflater inflaters[] = {
    {"streamed", [](std::string_view bytes, std::size_t limit) { return inflate(bytes, limit); }},
    {"whole",
     [](std::string_view bytes, std::size_t limit) { return std::string(pf::sys::inflateWhole(bytes, limit).view()); }},
};

// Bytes from a fixed-seed generator, so every run gets the same input and it barely compresses.
std::string noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

}  // namespace

TEST(Zlib, RoundTripAtEveryLevelAndSize)
{
    // The inputs run from empty through one byte, three zeros and a long repeat to just over 1 MiB
    // of noise, which is 1048576 + 12345 = 1060921 bytes.
    const std::string inputs[] = {"", "a", std::string(3, '\0'), std::string(100000, 'x'), noise((1 << 20) + 12345, 7)};
    for (const std::string& input : inputs) {
        // Level -1 is zlib's default level, 0 stores without compressing, and 9 is the strongest.
        for (int level : {-1, 0, 3, 4, 9}) {
            const std::string packed = deflate(input, level);
            for (const Inflater& inflater : inflaters)
                EXPECT_EQ(inflater.run(packed, pf::sys::INFLATE_LIMIT), input)
                    << inflater.name << ", " << input.size() << " bytes at level " << level;
        }
    }
}

TEST(Zlib, WritesOneZlibStreamWithItsHeader)
{
    const std::string packed = deflate("hello", 3);
    ASSERT_GE(packed.size(), 6u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);  // deflate, 32 KiB window
    // The first two header bytes, read as a big-endian number, must be a multiple of 31 for a zlib
    // stream.
    EXPECT_EQ((static_cast<unsigned char>(packed[0]) * 256 + static_cast<unsigned char>(packed[1])) % 31, 0);
    // A repetitive 10000-byte input at level 9 must shrink below 100 bytes, so the level is
    // actually applied.
    EXPECT_LT(deflate(std::string(10000, 'a'), 9).size(), 100u);
}

TEST(Zlib, KnownStreamInflates)
{
    // zlib.compress(b"hello") at the default level
    const std::string packed("\x78\x9c\xcb\x48\xcd\xc9\xc9\x07\x00\x06\x2c\x02\x15", 13);
    for (const Inflater& inflater : inflaters) {
        EXPECT_EQ(inflater.run(packed, pf::sys::INFLATE_LIMIT), "hello") << inflater.name;
        // Bytes after the end of the stream are ignored rather than rejected.
        EXPECT_EQ(inflater.run(packed + "trailing", pf::sys::INFLATE_LIMIT), "hello") << inflater.name;
    }
}

TEST(Zlib, DamagedInputThrows)
{
    const std::string packed = deflate(noise(5000, 3), 6);
    std::string flipped = packed;
    // Flipping one byte in the middle damages the compressed data, while flipping the lowest bit
    // of the last byte only breaks the trailing checksum; both must be caught.
    flipped[packed.size() / 2] = static_cast<char>(flipped[packed.size() / 2] ^ 0x55);
    std::string badChecksum = packed;
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 1);
    // The cases are empty input, non-zlib text, a stream cut short in two places, the two damaged
    // copies, and a stream with its two header bytes removed.
    const std::string cases[] = {"",
                                 "not zlib at all",
                                 packed.substr(0, packed.size() / 2),
                                 packed.substr(0, packed.size() - 1),
                                 flipped,
                                 badChecksum,
                                 packed.substr(2)};
    for (const Inflater& inflater : inflaters) {
        for (const std::string& damaged : cases)
            EXPECT_THROW(inflater.run(damaged, pf::sys::INFLATE_LIMIT), pf::Failure)
                << inflater.name << ", " << damaged.size() << " bytes";
    }
}

TEST(Zlib, RefusesLevelsOutsideZlibsRange)
{
    // The accepted levels are -1 through 9, so 10 and -2 are each one step outside.
    EXPECT_THROW(deflate("x", 10), pf::Failure);
    EXPECT_THROW(deflate("x", -2), pf::Failure);
}

TEST(Zlib, StopsAtTheInflateLimit)
{
    // 3 << 20 is 3145728 zero bytes, so the packed stream is tiny while its output is large.
    const std::size_t size = std::size_t{3} << 20;
    const std::string packed = deflate(std::string(size, '\0'), 1);
    for (const Inflater& inflater : inflaters) {
        EXPECT_THROW(inflater.run(packed, std::size_t{2} << 20), pf::Failure) << inflater.name;
        // The limit is inclusive: one byte less than the output throws, and exactly the output
        // size succeeds.
        EXPECT_THROW(inflater.run(packed, size - 1), pf::Failure) << inflater.name;
        EXPECT_EQ(inflater.run(packed, size).size(), size) << inflater.name;
        EXPECT_EQ(inflater.run(packed, std::size_t{4} << 20).size(), size) << inflater.name;
    }
    // The library-wide default limit is at least 512 MiB.
    EXPECT_GE(pf::sys::INFLATE_LIMIT, std::size_t{512} << 20);
}
