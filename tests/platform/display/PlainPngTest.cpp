/*
 * Checks decodePlainPng, a fast decoder that takes only plain PNG files and declines the rest,
 * against libpng. Helpers build PNG files byte by byte (chunks with their CRCs, a header, filtered
 * rows compressed with zlib) so each case controls exactly what a file holds. Three readings of a
 * file are compared: the fast decoder's, BitmapData::loadFromBytes's and libpng's simplified API
 * reading BGRA. The fast decoder must take exactly the cases marked plain and then match libpng,
 * and loading must match libpng for every file, whether as pixels or as the same failure text,
 * including files damaged one bit or cut short.
 */
#include "platform/display/PlainPng.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using pf::display::BitmapData;
using pf::display::decodePlainPng;

namespace {

// A row of 7 RGBA pixels at 8 bits is 28 bytes after its filter byte.
constexpr int kWidth = 7;
constexpr int kHeight = 5;
// The fast decoder's side limit unless a case lowers it.
constexpr int kMaxSide = 16384;

// PNG stores lengths, sizes and CRCs as four bytes, most significant first.
std::string bigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The CRC covers type and data but not the length; zlib's crc32 from 0 is the CRC PNG uses.
std::string chunk(const std::string& type, const std::string& data)
{
    const std::string typed = type + data;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + typed + bigEndian(crc);
}

// Defaults give 8 bits per channel, colour type 6 (RGBA) and no interlace; the two zero bytes are
// the compression and filter methods, for which PNG defines only 0.
std::string header(int width, int height, char depth = 8, char colour = 6, char interlace = 0)
{
    return chunk("IHDR", bigEndian(static_cast<std::uint32_t>(width)) + bigEndian(static_cast<std::uint32_t>(height)) +
                             std::string{depth, colour, 0, 0, interlace});
}

// Rows of random bytes below `spread`, each after its filter byte: what the filters make of
// them differs from filter to filter, and both decoders must make the same. Small bytes make
// the neighbours tie often.
std::string filteredRows(const std::vector<int>& filters, unsigned spread = 256)
{
    // A fixed seed, so every run and every case built from the same filters gets the same bytes.
    std::mt19937 random(7);
    std::string rows;
    for (const int filter : filters) {
        rows += static_cast<char>(filter);
        for (int i = 0; i < kWidth * 4; ++i)
            rows += static_cast<char>(random() % spread);
    }
    return rows;
}

std::string zlibStream(const std::string& raw)
{
    // compressBound sizes a buffer large enough for any input; compress2 writes the true size back
    // and the string is trimmed to it. Level 9 is zlib's strongest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    out.resize(size);
    return out;
}

// The eight bytes every PNG file begins with.
const std::string kSignature("\x89PNG\r\n\x1A\n", 8);
const std::string kEnd = chunk("IEND", "");

std::string file(const std::string& chunks)
{
    return kSignature + chunks + kEnd;
}

// One row per filter byte, so the height is the number of filters.
std::string plainFile(const std::vector<int>& filters, unsigned spread = 256)
{
    return file(header(kWidth, static_cast<int>(filters.size())) +
                chunk("IDAT", zlibStream(filteredRows(filters, spread))));
}

// What libpng alone makes of the bytes, as BitmapData read them before: the pixels in
// memory order, or the failure's text.
std::string libpngOutcome(const std::string& bytes)
{
    // Zero-initialised with the version set, as libpng's simplified API needs before reading.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return std::string("BitmapData: cannot decode image: ") + image.message;
    image.format = PNG_FORMAT_BGRA;
    std::string pixels(PNG_IMAGE_SIZE(image), '\0');
    // A row stride of 0 means tightly packed rows, which PNG_IMAGE_SIZE sized the buffer for.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
        return std::string("BitmapData: cannot decode image: ") + image.message;
    return pixels;
}

std::string loadedOutcome(const std::string& bytes)
{
    try {
        const auto picture = BitmapData::loadFromBytes(bytes);
        std::string pixels;
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                const std::uint32_t argb = picture->getPixel32(x, y);
                // The ARGB word taken lowest byte first gives blue, green, red, alpha: the same
                // order as libpng's BGRA output.
                pixels += std::string{static_cast<char>(argb), static_cast<char>(argb >> 8),
                                      static_cast<char>(argb >> 16), static_cast<char>(argb >> 24)};
            }
        }
        return pixels;
    } catch (const pf::Failure& failure) {
        // The failure text is compared as it stands, so loading must report libpng's message
        // behind the same prefix.
        return failure.what();
    }
}

std::string plainOutcome(const std::string& bytes, int maxSide = kMaxSide)
{
    // An empty result means the file was declined and left to another reader.
    const std::optional<pf::display::PlainPng> plain = decodePlainPng(bytes, maxSide);
    if (!plain)
        return "declined";
    // width * height * 4 bytes compared straight against libpng's BGRA buffer, so the fast decoder
    // must use that layout.
    return std::string(reinterpret_cast<const char*>(plain->pixels.get()),
                       static_cast<std::size_t>(plain->width) * static_cast<std::size_t>(plain->height) * 4);
}

struct Case
{
    const char* name;
    std::string bytes;
    bool plain;
    // Only the fast decoder's side limit; loading is not given it.
    int maxSide = kMaxSide;
};

std::vector<Case> cases()
{
    // Rows using each PNG filter 0 to 4 once, five rows to match kHeight in the header below.
    const std::string rows = filteredRows({0, 1, 2, 3, 4});
    const std::string stream = zlibStream(rows);
    const std::string head = header(kWidth, kHeight);
    // The stream cut at a third, to spread it over several data chunks.
    const std::string third = stream.substr(0, stream.size() / 3);
    const std::string rest = stream.substr(stream.size() / 3);
    // Ten bytes spelled out because the keyword and its text are split by a zero byte.
    const std::string text = chunk("tEXt", std::string("Title\0font", 10));
    std::string badCrc = chunk("IDAT", stream);
    // Flipping the low bit of the CRC's last byte leaves a chunk that is complete but fails its
    // check.
    badCrc.back() = static_cast<char>(badCrc.back() ^ 1);
    // Cases marked true must be taken; the rest are left to libpng: gamma and colour-space chunks,
    // interlacing, other colour types and depths, an unknown filter, wrong amounts of data, text
    // between data chunks, a bad CRC and broken file structure. Text and background chunks before
    // the data do not stop the fast decoder.
    return {
        {"no filter", plainFile({0, 0, 0}), true},
        {"sub", plainFile({1, 1, 1}), true},
        {"up", plainFile({2, 2, 2}), true},
        {"average", plainFile({3, 3, 3}), true},
        {"paeth", plainFile({4, 4, 4}), true},
        {"small bytes", plainFile({0, 1, 2, 3, 4, 4, 4, 4, 3, 3}, 3), true},
        {"every filter", file(head + chunk("IDAT", stream)), true},
        {"data in three chunks",
         file(head + chunk("IDAT", third) + chunk("IDAT", rest.substr(0, 5)) + chunk("IDAT", rest.substr(5))), true},
        {"text and background", file(head + text + chunk("bKGD", std::string(6, '\0')) + chunk("IDAT", stream)), true},
        {"as large as allowed", file(head + chunk("IDAT", stream)), true, kWidth},
        {"larger than allowed", file(head + chunk("IDAT", stream)), false, kWidth - 1},
        {"gamma", file(head + chunk("gAMA", bigEndian(70000)) + chunk("IDAT", stream)), false},
        {"colour space", file(head + chunk("sRGB", std::string(1, '\0')) + chunk("IDAT", stream)), false},
        {"interlaced", file(header(kWidth, kHeight, 8, 6, 1) + chunk("IDAT", stream)), false},
        {"RGB", file(header(kWidth, kHeight, 8, 2) + chunk("IDAT", stream)), false},
        {"16 bits", file(header(kWidth, kHeight, 16) + chunk("IDAT", stream)), false},
        {"unknown filter", plainFile({0, 5, 0}), false},
        {"a byte short", file(head + chunk("IDAT", zlibStream(rows.substr(1)))), false},
        {"a byte over", file(head + chunk("IDAT", zlibStream(rows + '\0'))), false},
        {"bytes after the stream", file(head + chunk("IDAT", stream + "xx")), false},
        {"text between data chunks", file(head + chunk("IDAT", third) + text + chunk("IDAT", rest)), false},
        {"text after an empty data chunk", file(head + chunk("IDAT", "") + text + chunk("IDAT", stream)), false},
        {"bad checksum", file(head + badCrc), false},
        {"no end", kSignature + head + chunk("IDAT", stream), false},
        {"bytes after the end", file(head + chunk("IDAT", stream)) + "x", false},
        {"no data", file(head), false},
        {"cut short", file(head + chunk("IDAT", stream)).substr(0, 60), false},
    };
}

}  // namespace

// The fast path takes what it says it takes, and every file, taken or not, reads as libpng
// alone read it: the same pixels, or the same failure.
TEST(PlainPng, TakesPlainFilesAndReadsEveryFileAsLibpngDoes)
{
    for (const Case& c : cases()) {
        const std::string plain = plainOutcome(c.bytes, c.maxSide);
        // Every decoded picture here is at least 7 * 3 * 4 = 84 bytes, so it can never equal the
        // 8-character word.
        EXPECT_EQ(plain != "declined", c.plain) << c.name;
        if (c.plain) {
            EXPECT_EQ(plain, libpngOutcome(c.bytes)) << c.name;
        }
        // Run for every case, taken or not, so declined files must still load as libpng reads
        // them.
        EXPECT_EQ(loadedOutcome(c.bytes), libpngOutcome(c.bytes)) << c.name;
    }
}

// Any one byte changed, or the file cut anywhere: never a picture libpng would not give.
TEST(PlainPng, DamagedFilesReadAsLibpngReadsThem)
{
    // Three rows with a text chunk before the data, so damage can land in the signature, the
    // header, an ancillary chunk, the data or the end.
    const std::string whole = file(header(kWidth, 3) + chunk("tEXt", std::string("a\0b", 3)) +
                                   chunk("IDAT", zlibStream(filteredRows({4, 1, 3}))));
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Each byte is damaged twice, in its lowest and in its highest bit.
        for (const int flip : {0x01, 0x80}) {
            std::string damaged = whole;
            damaged[i] = static_cast<char>(damaged[i] ^ flip);
            EXPECT_EQ(loadedOutcome(damaged), libpngOutcome(damaged)) << "byte " << i << " ^ " << flip;
        }
        // Every prefix too, from the empty string to one byte short of the whole file.
        const std::string cut = whole.substr(0, i);
        EXPECT_EQ(loadedOutcome(cut), libpngOutcome(cut)) << "cut to " << i;
    }
}
