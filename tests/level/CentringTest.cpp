/*
 * Checks that centredOn returns (outer − inner) / 2 exactly, with no rounding and negative when
 * the inner is larger; 101 and 60 give 20.5.
 */
#include <gtest/gtest.h>

#include "level/Centring.h"

namespace {

TEST(Centring, InnerPictureCentredWithoutRounding)
{
    const struct
    {
        double outer, inner, at;
    } cases[] = {
        {100, 60, 20}, {100, 100, 0}, {60, 100, -20}, {101, 60, 20.5}, {0, 0, 0},
        {240, 232, 4}, {32, 27, 2.5}, {20, 30, -5},   {24, 12, 6},     {40, 30, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(centredOn(c.outer, c.inner), c.at) << c.outer << " / " << c.inner;
}

}  // namespace
