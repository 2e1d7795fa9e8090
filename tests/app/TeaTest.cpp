/*
 * Tests Tea::btea and Tea::rs. btea enciphers the first n words when n is positive and deciphers
 * when n is negative. It is checked against fixed vectors in both directions and against its count
 * limits. rs is checked as a logical right shift whose count wraps modulo 32.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Tea.h"
#include "platform/sys/Failure.h"

namespace {

// Vectors computed with an independent implementation of the cipher.
TEST(TeaTest, Btea_EnciphersKnownVectors)
{
    struct Case
    {
        std::vector<std::uint32_t> plain;
        Tea::KeyWords key;
        std::vector<std::uint32_t> cipher;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0, 0, 0}, {0x053704AB, 0x575D8C80}},
        {{0x01020304, 0x05060708}, {0x08040201, 0x80402010, 0xF8FCFEFF, 0x80C0E0F0}, {0x176C2CE6, 0x4A6E4761}},
        {{1, 2}, {1, 2, 3, 4}, {2259004614u, 1469763417u}},
        {{0, 0, 0}, {0, 0, 0, 0}, {1581044720u, 3775521742u, 2044184901u}},
    };
    // Deciphering with the negated count must restore the plain words, so each vector checks both
    // directions.
    for (const Case& c : cases) {
        std::vector<std::uint32_t> words = c.plain;
        Tea::btea(words, static_cast<std::int32_t>(words.size()), c.key);
        EXPECT_EQ(words, c.cipher);
        Tea::btea(words, -static_cast<std::int32_t>(words.size()), c.key);
        EXPECT_EQ(words, c.plain);
    }
}

TEST(TeaTest, Btea_LeavesFewerThanTwoWordsAndGuardsTheCount)
{
    std::vector<std::uint32_t> words{7, 8};
    // A count whose size is below 2 leaves the words untouched, while a count beyond the vector's
    // size in either direction throws.
    for (std::int32_t n : {-1, 0, 1}) {
        Tea::btea(words, n, {1, 2, 3, 4});
        EXPECT_EQ(words, (std::vector<std::uint32_t>{7, 8}));
    }
    EXPECT_THROW(Tea::btea(words, 3, {1, 2, 3, 4}), pf::Failure);
    EXPECT_THROW(Tea::btea(words, -3, {1, 2, 3, 4}), pf::Failure);
}

TEST(TeaTest, Rs_ShiftsLogicallyModulo32)
{
    // Shifts are logical, so the top bit moves down without sign fill. Counts wrap: 32 acts as 0,
    // 36 as 4, and -1 as 31, so 0xFFFFFFFF gives 1.
    EXPECT_EQ(Tea::rs(0x80000000u, 31), 1u);
    EXPECT_EQ(Tea::rs(0x80000000u, 32), 0x80000000u);
    EXPECT_EQ(Tea::rs(0xF0u, 36), 0x0Fu);
    EXPECT_EQ(Tea::rs(0xFFFFFFFFu, -1), 1u);
}

}  // namespace
