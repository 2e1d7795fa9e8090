/*
 * Compares drawn frames with golden PNG files pixel by pixel. compare reads and decodes the
 * golden, checks that its size matches, counts the pixels whose worst channel differs beyond the
 * tolerance, and works out how many such pixels are allowed. expectGolden builds the path in the
 * source tree and, when OM_UPDATE_GOLDEN is exactly "1", rewrites the golden instead of comparing;
 * otherwise it reports a mismatch and saves the frame in the build folder. halved shrinks a frame
 * by averaging blocks of four pixels.
 */
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>

#include "platform/display/BitmapData.h"

namespace golden {

namespace {

std::string readFile(const std::string& path)
{
    // A missing file yields an empty string, which compare treats as an unreadable golden.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool rewriting()
{
    const char* update = std::getenv("OM_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

}  // namespace

int channelDiff(unsigned int a, unsigned int b)
{
    int worst = 0;
    // Each shift picks one byte. For example, 0xFF336699 against 0xFF33669E differs only in the
    // low byte, by 5.
    for (int shift : {0, 8, 16, 24})
        worst =
            std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)));
    return worst;
}

std::unique_ptr<pf::display::BitmapData> halved(const pf::display::BitmapData& frame)
{
    // Integer division drops an odd last column or row, so a 5 x 4 frame gives 2 x 2.
    const int width = std::max(1, frame.width() / 2);
    const int height = std::max(1, frame.height() / 2);
    auto half = std::make_unique<pf::display::BitmapData>(width, height, frame.transparent(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned int mean = 0;
            for (int shift : {0, 8, 16, 24}) {
                // Adding 2 before dividing by 4 rounds halves up, so channel sums of 0xFF and of
                // 0x100 both give 0x40.
                unsigned int sum = 2;  // rounds to nearest
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += (frame.getPixel32(2 * x + dx, 2 * y + dy) >> shift) & 0xFFu;
                mean |= (sum / 4) << shift;
            }
            half->setPixel32(x, y, mean);
        }
    return half;
}

Comparison compare(const pf::display::BitmapData& frame, const std::string& goldenPath, Tolerance tolerance)
{
    Comparison result;
    const std::string bytes = readFile(goldenPath);
    if (bytes.empty())
        return result;
    std::shared_ptr<pf::display::BitmapData> expected;
    try {
        expected = pf::display::BitmapData::loadFromBytes(bytes);
    } catch (const std::exception&) {
        return result;
    }
    result.readable = expected != nullptr;
    if (!result.readable)
        return result;
    result.sameSize = expected->width() == frame.width() && expected->height() == frame.height();
    if (!result.sameSize)
        return result;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (channelDiff(frame.getPixel32(x, y), expected->getPixel32(x, y)) > tolerance.channel)
                ++result.off;
    // The product is truncated toward zero. A 640 x 400 frame at the default share of 1/200 allows
    // 1280 off pixels.
    result.allowed = static_cast<int>(frame.width() * frame.height() * tolerance.share);
    return result;
}

void expectGolden(const pf::display::BitmapData& frame, const std::string& folder, const std::string& name,
                  Tolerance tolerance)
{
    const std::string path = std::string(OM_SOURCE_DIR) + "/" + folder + "/" + name;
    if (rewriting()) {
        frame.savePNG(path);
        // GTEST_SKIP returns from this function and marks the test skipped, so the rewritten
        // golden is never compared.
        GTEST_SKIP() << "golden picture rewritten: " << path;
    }
    const Comparison result = compare(frame, path, tolerance);
    // An ASSERT here leaves only this function; the calling test goes on after the failure.
    ASSERT_TRUE(result.readable) << "missing or unreadable " << path << " (OM_UPDATE_GOLDEN=1 makes it)";
    ASSERT_TRUE(result.sameSize) << path << " is not " << frame.width() << " x " << frame.height();
    if (!result.matches()) {
        const std::string actual = std::string(OM_BINARY_DIR) + "/actual_" + name;
        frame.savePNG(actual);
        ADD_FAILURE() << result.off << " pixels off (" << result.allowed << " allowed) against " << path
                      << "; the frame is in " << actual;
    }
}

}  // namespace golden
