/*
 * Tests Random, where each draw joins three std::rand calls into one 32-bit number, so the same
 * seed as std::srand replays that sequence. below(n) returns the draw modulo n, and uniform
 * returns the draw divided by 2^32. script supplies fixed draws instead, and TearDown calls
 * restore after every test so a seed or script does not carry into the next.
 */
#include "platform/sys/Random.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using pf::sys::Random;

class RandomTest : public testing::Test
{
protected:
    void TearDown() override { Random::restore(); }
};

// Example: from 0x12345ABC, 0x6543DEF and 0x1234567 the parts 0xABC, 0xDEF and 0x67 are kept and
// placed at bits 0, 12 and 24, giving 0x67DEFABC.
TEST_F(RandomTest, JoinTakesTwelveTwelveAndEightBits)
{
    const struct
    {
        int first, second, third;
        std::uint32_t joined;
    } cases[] = {
        {0, 0, 0, 0u},
        {0xFFF, 0, 0, 0x00000FFFu},
        {0, 0xFFF, 0, 0x00FFF000u},
        {0, 0, 0xFF, 0xFF000000u},
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFFu},
        {0x12345ABC, 0x6543DEF, 0x1234567, 0x67DEFABCu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Random::join(c.first, c.second, c.third), c.joined);
}

TEST_F(RandomTest, DrawsJoinThreeNumbersOfTheCGenerator)
{
    std::srand(77);
    std::uint32_t expected[4];
    for (auto& raw : expected) {
        const int first = std::rand();
        const int second = std::rand();
        const int third = std::rand();
        raw = Random::join(first, second, third);
    }
    // The first three calls each consume one joined draw in order, so they match expected[0] to
    // expected[2].
    Random::seed(77);
    EXPECT_EQ(static_cast<std::uint32_t>(Random::below(2147483647)), expected[0] % 2147483647u);
    EXPECT_EQ(Random::below(10), static_cast<std::int32_t>(expected[1] % 10u));
    EXPECT_EQ(Random::uniform(), expected[2] / 4294967296.0);
    EXPECT_EQ(Random::below(1), 0);
}

TEST_F(RandomTest, SeedGivesTheSequenceOfSrandAndRand)
{
    // Seeds include 0 and the largest unsigned value, and each is followed for 3000 draws.
    for (const unsigned int seed : {0u, 1u, 77u, 123456789u, 0xFFFFFFFFu}) {
        std::srand(seed);
        std::vector<std::uint32_t> expected(3000);
        for (auto& raw : expected) {
            const int first = std::rand();
            const int second = std::rand();
            const int third = std::rand();
            raw = Random::join(first, second, third);
        }
        Random::seed(seed);
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(Random::uniform(), expected[i] / 4294967296.0) << "seed " << seed << ", draw " << i;
    }
}

TEST_F(RandomTest, ReseedingStartsTheSequenceAgain)
{
    Random::seed(9);
    const std::int32_t first = Random::below(1000000);
    const std::int32_t second = Random::below(1000000);
    Random::below(5);
    Random::seed(9);
    EXPECT_EQ(Random::below(1000000), first);
    EXPECT_EQ(Random::below(1000000), second);
}

TEST_F(RandomTest, ScriptedDrawsTakeTheModulo)
{
    // The first list feeds below and the second feeds uniform, which returns its scripted values
    // unchanged.
    Random::script({0u, 7u, 0xFFFFFFFFu, 12u}, {0.5, 0.999});
    EXPECT_EQ(Random::below(5), 0);
    // 7 mod 5 = 2.
    EXPECT_EQ(Random::below(5), 2);
    EXPECT_EQ(Random::below(2147483647), 1);  // 0xFFFFFFFF mod (2^31 - 1)
    EXPECT_EQ(Random::below(12), 0);
    EXPECT_EQ(Random::uniform(), 0.5);
    EXPECT_EQ(Random::uniform(), 0.999);
    // Once a list is used up, the next draw from it throws.
    EXPECT_THROW(Random::below(3), pf::Failure);
    EXPECT_THROW(Random::uniform(), pf::Failure);
}

TEST_F(RandomTest, EmptyRangeIsRefused)
{
    Random::script({5u}, {});
    EXPECT_THROW(Random::below(0), pf::Failure);
    EXPECT_THROW(Random::below(-4), pf::Failure);
    EXPECT_EQ(Random::below(3), 2);  // the refused calls took no draw
}

TEST_F(RandomTest, RealDrawsStayInRange)
{
    // Draws here follow no seed set in this test, so only the ranges are checked.
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t drawn = Random::below(7);
        EXPECT_TRUE(drawn >= 0 && drawn < 7);
        const double u = Random::uniform();
        EXPECT_TRUE(u >= 0.0 && u < 1.0);
    }
}
