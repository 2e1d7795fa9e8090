#include "platform/display/Tilesheet.h"

#include <gtest/gtest.h>

#include <cmath>

using pf::display::texelEdge;

// Every texel edge of pictures of our atlases' sizes reads back, as SDL's software renderer
// reads it (the coordinate times the size, in float, truncated), as that very edge; and the
// coordinate lies within a hair of the exact one.
TEST(Tilesheet, TexelEdgesReadBackAsTheirTexel)
{
    for (const int size : {1, 7, 64, 224, 298, 362, 490, 804, 922, 1112, 1284, 2048}) {
        SCOPED_TRACE(size);
        int wrong = 0;
        for (int pixel = 0; pixel <= size; ++pixel) {
            const double u = texelEdge(pixel, size);
            const auto f = static_cast<float>(u);
            EXPECT_EQ(static_cast<double>(f), u) << "a coordinate the renderer takes unchanged";
            if (static_cast<int>(f * static_cast<float>(size)) != pixel)
                ++wrong;
            EXPECT_NEAR(u, static_cast<double>(pixel) / size, 1e-6);
        }
        EXPECT_EQ(wrong, 0) << "edges read back a texel short";
    }
    EXPECT_EQ(texelEdge(0, 490), 0.0);
    EXPECT_EQ(texelEdge(490, 490), 1.0);
}
