/*
 * Tests of BitmapData: the fill and opacity of a new picture, reads and writes outside it, the
 * sizes it refuses, bytes it cannot load, a PNG round trip, decoding of PNG colour layouts from
 * files built with libpng, and drawing a Sprite into a picture. Where blending rounds, colours are
 * compared within 2.
 */
#include "TestPictures.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using pf::display::BitmapData;
using pf::display::Sprite;

TEST(BitmapData, BlankPictureKeepsItsFillColour)
{
    // A transparent picture keeps the fill's alpha exactly, fully clear included; an opaque one
    // forces alpha to 0xFF, so 0x80000000 reads as 0xFF000000.
    const struct
    {
        bool transparent;
        std::uint32_t fill;
        std::uint32_t expected;
    } cases[] = {
        {true, 0x80102030u, 0x80102030u},
        {true, 0x00000000u, 0x00000000u},
        {false, 0x00102030u, 0xFF102030u},  // opaque ignores alpha
        {false, 0x80000000u, 0xFF000000u},
    };
    for (const auto& c : cases) {
        BitmapData picture(3, 2, c.transparent, c.fill);
        EXPECT_EQ(picture.width(), 3);
        EXPECT_EQ(picture.height(), 2);
        // The far corner (2, 1) shows that the fill covers the whole 3 x 2 picture.
        EXPECT_EQ(picture.getPixel32(2, 1), c.expected) << std::hex << c.fill;
    }
}

TEST(BitmapData, PixelsOutsideReadAsZero)
{
    BitmapData picture(2, 2, false, 0xFFFFFF);
    // Reads at x = -1, x = width and y = height test both edges; outside reads give 0, not the
    // white fill.
    EXPECT_EQ(picture.getPixel32(-1, 0), 0u);
    EXPECT_EQ(picture.getPixel32(2, 0), 0u);
    EXPECT_EQ(picture.getPixel32(0, 2), 0u);
}

TEST(BitmapData, SetPixelWritesInsideOnlyAndKeepsAnOpaquePictureOpaque)
{
    BitmapData clear(2, 2, true, 0);
    BitmapData solid(2, 2, false, 0xFFFFFFFFu);
    // Taken before any write; the version is expected to move after setPixel32.
    const std::uint64_t before = solid.version();
    clear.setPixel32(1, 0, 0x40A0B0C0u);
    // On the opaque picture the alpha 0x40 is replaced by 0xFF, giving 0xFFA0B0C0.
    solid.setPixel32(1, 0, 0x40A0B0C0u);
    // Both writes fall outside the 2 x 2 picture; the untouched pixels read afterwards must still
    // be white.
    solid.setPixel32(2, 0, 0xFF000000u);
    solid.setPixel32(0, -1, 0xFF000000u);
    EXPECT_EQ(clear.getPixel32(1, 0), 0x40A0B0C0u);
    EXPECT_EQ(solid.getPixel32(1, 0), 0xFFA0B0C0u);
    EXPECT_EQ(solid.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(solid.getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_NE(solid.version(), before);  // renderers refresh their texture
}

TEST(BitmapData, RefusesSizesOutsideTheRange)
{
    // Zero, negative and 16385-wide sizes are each expected to throw pf::Failure.
    for (const auto& [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 1}, std::pair{16385, 1}})
        EXPECT_THROW(BitmapData(w, h), pf::Failure) << w << " x " << h;
}

TEST(BitmapData, BytesThatAreNoImageFail)
{
    EXPECT_THROW(BitmapData::loadFromBytes("not a picture"), pf::Failure);
    // Empty input fails too, rather than giving an empty picture.
    EXPECT_THROW(BitmapData::loadFromBytes(""), pf::Failure);
}

TEST(BitmapData, PngWrittenAndReadBackKeepsEveryPixel)
{
    const auto picture = quarters();
    // OM_BINARY_DIR is the build directory; the file is removed right after reading and before the
    // assertions, so a failing ASSERT leaves nothing behind.
    const std::string path = std::string(OM_BINARY_DIR) + "/display_roundtrip.png";
    picture->savePNG(path);
    const auto again = BitmapData::loadFromBytes(pf::sys::Files::readText(path));
    std::remove(path.c_str());
    // Size is asserted first, so the pixel loop below stays inside both pictures.
    ASSERT_EQ(again->width(), 8);
    ASSERT_EQ(again->height(), 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(again->getPixel32(x, y), picture->getPixel32(x, y)) << x << "," << y;
}

namespace {

// A one-pixel PNG from libpng's simplified writer: 8-bit layouts marked sRGB, 16-bit ones linear.
std::string simplePng(png_uint_32 format, const std::vector<std::uint16_t>& pixel)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 1;
    image.height = 1;
    image.format = format;
    // 8-bit layouts take the samples narrowed to bytes; layouts with PNG_FORMAT_FLAG_LINEAR read
    // the 16-bit samples as given.
    std::vector<std::uint8_t> bytes(pixel.begin(), pixel.end());
    const void* buffer = (format & PNG_FORMAT_FLAG_LINEAR) != 0 ? static_cast<const void*>(pixel.data()) : bytes.data();
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes into a string
    // of that size. Either failure gives an empty string, which the test rejects.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, buffer, 0, nullptr) == 0)
        return "";
    std::string file(size, '\0');
    if (png_image_write_to_memory(&image, file.data(), &size, 0, buffer, 0, nullptr) == 0)
        return "";
    return file;
}

// A one-pixel 16-bit RGB PNG with no gAMA or sRGB chunk, as many painting programs write one.
std::string unmarkedDeepPng(std::uint16_t red, std::uint16_t green, std::uint16_t blue)
{
    std::string file;
    // The low-level writer adds only the chunks set here, so the file carries no gAMA or sRGB
    // chunk.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Each block libpng writes is appended to file; no flush function is needed for a string.
    png_set_write_fn(
        png, &file,
        [](png_structp writer, png_bytep data, std::size_t size) {
            static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, 1, 1, 16, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row;
    // PNG stores 16-bit samples high byte first: 0x1020 becomes 0x10, then 0x20.
    for (const std::uint16_t channel : {red, green, blue}) {  // big-endian samples
        row.push_back(static_cast<png_byte>(channel >> 8));
        row.push_back(static_cast<png_byte>(channel & 0xFF));
    }
    png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

}  // namespace

TEST(BitmapData, EveryPngColourLayoutReadsAsArgb)
{
    // One pixel, 0x40 grey or (0x10, 0x20, 0x30), alpha 0x80 where the layout has one.
    struct Case
    {
        const char* layout;
        std::string file;
        std::uint32_t argb;
    };
    // Grey is spread over red, green and blue, and a layout without alpha reads 0xFF. For unmarked
    // 16-bit samples the expectation is the high byte, 0x1010 to 0x10.
    const Case cases[] = {
        {"grey", simplePng(PNG_FORMAT_GRAY, {0x40}), 0xFF404040u},
        {"grey and alpha", simplePng(PNG_FORMAT_GA, {0x40, 0x80}), 0x80404040u},
        {"RGB", simplePng(PNG_FORMAT_RGB, {0x10, 0x20, 0x30}), 0xFF102030u},
        {"RGBA", simplePng(PNG_FORMAT_RGBA, {0x10, 0x20, 0x30, 0x80}), 0x80102030u},
        // 16 bits a channel with no word on their gamma: the sRGB of every picture, not linear light.
        {"16-bit RGB, unmarked", unmarkedDeepPng(0x1010, 0x2020, 0x3030), 0xFF102030u},
        // Marked linear, the same numbers are darker light, made lighter in sRGB.
        {"16-bit RGB, linear", simplePng(PNG_FORMAT_LINEAR_RGB, {0x1010, 0x2020, 0x3030}), 0xFF486377u},
    };
    for (const Case& c : cases) {
        // An empty file means libpng could not write it; the ASSERT stops before loading it.
        ASSERT_FALSE(c.file.empty()) << c.layout;
        const std::uint32_t argb = BitmapData::loadFromBytes(c.file)->getPixel32(0, 0);
        EXPECT_EQ(argb, c.argb) << c.layout << std::hex << ": 0x" << argb;
    }
}

TEST(BitmapData, DrawPaintsTheSourceInItsOwnCoordinates)
{
    const auto picture = quarters();
    // Expectations on quarters(): red, green and blue in three quarters, and a half-transparent
    // red fourth within 2 for rounding.
    EXPECT_EQ(picture->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(picture->getPixel32(6, 1), 0xFF00FF00u);
    EXPECT_EQ(picture->getPixel32(1, 6), 0xFF0000FFu);
    EXPECT_NEAR(alphaOf(picture->getPixel32(6, 6)), 128, 2);
    EXPECT_EQ(red(picture->getPixel32(6, 6)), 255);
}

TEST(BitmapData, DrawIgnoresTheSourcesOwnPlaceAndAlphaButNotItsChildren)
{
    // Position, alpha and visibility are all set to values that draw must ignore: x 100 would miss
    // the 4 x 2 target, and alpha 0.1 would fade the white.
    Sprite source;
    source.setX(100);
    source.setAlpha(0.1);
    source.setVisible(false);
    source.graphics().beginFill(0xFFFFFF);
    source.graphics().drawRect(0, 0, 2, 2);
    auto child = source.addChild(std::make_shared<Sprite>());
    child->setX(2);
    child->graphics().beginFill(0x0000FF);
    child->graphics().drawRect(0, 0, 2, 2);

    BitmapData target(4, 2, false, 0);
    target.draw(source);
    // (0, 0) comes from the source's own white square, (3, 1) from the child's blue one shifted by
    // its x of 2.
    EXPECT_EQ(target.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(target.getPixel32(3, 1), 0xFF0000FFu);
}

TEST(BitmapData, OpaquePictureStaysOpaqueAfterDraw)
{
    Sprite source;
    // Half-transparent red over opaque black: red near 255 x 0.5, about 128, while alpha stays
    // 255.
    source.graphics().beginFill(0xFF0000, 0.5);
    source.graphics().drawRect(0, 0, 1, 1);
    BitmapData target(1, 1, false, 0);
    target.draw(source);
    EXPECT_EQ(alphaOf(target.getPixel32(0, 0)), 255);
    EXPECT_NEAR(red(target.getPixel32(0, 0)), 128, 2);
}

TEST(BitmapData, DrawChangesTheVersion)
{
    BitmapData target(1, 1);
    const auto before = target.version();
    // Even an empty Sprite counts as a draw and moves the version.
    target.draw(Sprite());
    EXPECT_NE(target.version(), before);
}
