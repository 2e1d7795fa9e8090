/*
 * Checks the bloom flash in two parts. bloomColour maps a reach, from 0 at the centre to 1 at the
 * corners, to an opaque warm colour that grows darker outward. warmBloom builds a full-stage
 * bitmap that starts hidden and unscaled, and whose centre and corner pixels are exactly those two
 * end colours. Pixels are split from 32-bit ARGB and compared by weighted luma.
 */
#include "game/WarmBloom.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace {

// One pixel's channels as plain ints from 0 to 255, so the tests can compare and weigh them
// without masking.
struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

// Alpha comes from the top byte, then red, green and blue from the lower ones; for example
// 0xFF804020 gives r 128, g 64, b 32, a 255.
Rgb split(std::uint32_t argb)
{
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF),
            static_cast<int>(argb >> 24)};
}

// Perceived brightness with the common 0.299/0.587/0.114 weights, so pure white scores 255 and
// black 0.
double luma(const Rgb& c)
{
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

}  // namespace

TEST(WarmBloom, IsOpaqueWarmLightFadingToEmbersFromTheCentre)
{
    // Starts above the highest possible luma of 255, so the first reach always passes the
    // strictly-darker check.
    double previous = 256;
    for (const double reach : {0.0, 0.2, 0.4, 0.6, 0.8, 1.0}) {
        SCOPED_TRACE(reach);
        const Rgb c = split(bloomColour(reach));
        EXPECT_EQ(c.a, 255) << "the flash hides what changes behind it";
        EXPECT_GE(c.r, c.g);
        EXPECT_GT(c.g, c.b) << "warm, never a cold or neutral white";
        EXPECT_LT(luma(c), previous) << "brightest at the centre";
        previous = luma(c);
    }
    const Rgb centre = split(bloomColour(0.0));
    EXPECT_LE(centre.b, 210) << "the heart of the bloom is warm light, not pale white";
    EXPECT_GE(luma(centre), 200);
    EXPECT_LE(luma(split(bloomColour(1.0))), 80) << "the corners stay dark";
}

TEST(WarmBloom, CoversTheStageUnseenAtRest)
{
    // The expected stage size is passed straight in, so the bitmap must match it one to one.
    const auto bloom = warmBloom(1280, 800);
    EXPECT_DOUBLE_EQ(bloom->alpha(), 0.0);
    EXPECT_DOUBLE_EQ(bloom->x(), 0.0);
    EXPECT_DOUBLE_EQ(bloom->y(), 0.0);
    EXPECT_DOUBLE_EQ(bloom->width(), 1280.0);
    EXPECT_DOUBLE_EQ(bloom->height(), 800.0);
    EXPECT_DOUBLE_EQ(bloom->scaleX(), 1.0) << "drawn unscaled, never resampled in a frame";
    EXPECT_DOUBLE_EQ(bloom->scaleY(), 1.0);
    const auto& data = *bloom->bitmapData();
    const Rgb middle = split(data.getPixel32(data.width() / 2, data.height() / 2));
    const Rgb corner = split(data.getPixel32(0, 0));
    EXPECT_GT(luma(middle), luma(corner) + 100);
    // Exact equality ties the bitmap's gradient ends to bloomColour: reach 0 at the middle pixel
    // and reach 1 at pixel (0, 0).
    EXPECT_EQ(data.getPixel32(data.width() / 2, data.height() / 2), bloomColour(0.0));
    EXPECT_EQ(data.getPixel32(0, 0), bloomColour(1.0));
}
