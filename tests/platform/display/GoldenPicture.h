/*
 * Helpers for picture tests. readTestFile loads a file's bytes. expectGoldenPicture compares a
 * rendered BitmapData pixel by pixel with a PNG kept in the source tree, within a tolerance. When
 * OM_UPDATE_GOLDEN is 1, the frame is saved as the new golden picture and the test is skipped
 * instead of compared.
 */
#pragma once

#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// The bytes of a file; empty when it cannot be read.
inline std::string readTestFile(const std::string& path)
{
    std::string bytes;
    // A file that cannot be opened gives an empty string, the same as an empty file.
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
            bytes.append(chunk, n);
        std::fclose(in);
    }
    return bytes;
}

// Compares a frame with the golden picture `name` in `folder` (under the source tree),
// allowing small channel differences on a few pixels. OM_UPDATE_GOLDEN=1 rewrites it.
inline void expectGoldenPicture(const pf::display::BitmapData& frame, const std::string& folder,
                                const std::string& name)
{
    const std::string golden = std::string(OM_SOURCE_DIR) + "/" + folder + "/" + name;
    const char* update = std::getenv("OM_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites. Any other value, or none, compares.
    if (update != nullptr && std::string(update) == "1") {
        frame.savePNG(golden);
        // GTEST_SKIP returns from this function, so nothing is compared after a rewrite.
        GTEST_SKIP() << "golden picture rewritten: " << golden;
    }

    const std::string bytes = readTestFile(golden);
    // An ASSERT failure returns from this function, so a missing or wrongly sized picture is never
    // compared pixel by pixel.
    ASSERT_FALSE(bytes.empty()) << "missing " << golden << " (OM_UPDATE_GOLDEN=1 makes it)";
    const auto expected = pf::display::BitmapData::loadFromBytes(bytes);
    ASSERT_EQ(expected->width(), frame.width());
    ASSERT_EQ(expected->height(), frame.height());

    int off = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const std::uint32_t a = frame.getPixel32(x, y);
            const std::uint32_t b = expected->getPixel32(x, y);
            int worst = 0;
            // The four bytes of the 32-bit pixel are compared one at a time, and worst keeps the
            // largest absolute difference.
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                 static_cast<int>((b >> shift) & 0xFF)));
            // A pixel is off only when some channel differs by more than 8.
            if (worst > 8)
                ++off;
        }
    }
    // For a 96x64 frame: 6144 / 200 = 30 in integer division, so up to 30 pixels may be off.
    const int allowed = frame.width() * frame.height() / 200;  // 0.5 %: edge rounding only
    const std::string actual = std::string(OM_BINARY_DIR) + "/actual_" + name;
    // The frame is written next to the build output only when the test fails.
    if (off > allowed)
        frame.savePNG(actual);
    EXPECT_LE(off, allowed) << "pixels off; the frame is in " << actual;
}
