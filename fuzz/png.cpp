// Pictures as the loader reads them: the fast reader of plain RGBA files must give exactly
// libpng's pixels for every file it takes, and take none that libpng refuses. An input whose
// first byte is odd is the rows of a small picture (its filter bytes included), made into a
// file around them; any other input is a file whose chunk checksums are first rewritten, so
// the fuzzer reaches the chunks' contents instead of stopping at their checksums.
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/PlainPng.h"
#include "platform/sys/Zlib.h"

namespace {

constexpr int kMaxSide = 64;
const std::string kSignature("\x89PNG\r\n\x1A\n", 8);

std::string bigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string chunk(const std::string& type, const std::string& data)
{
    return bigEndian(static_cast<std::uint32_t>(data.size())) + type + data + bigEndian(pf::sys::crc32(type + data));
}

std::string fileOfRows(std::string_view input)
{
    const auto width = static_cast<std::uint32_t>(static_cast<unsigned char>(input[0]) % 16 + 1);
    const auto height = static_cast<std::uint32_t>(static_cast<unsigned char>(input[1]) % 16 + 1);
    std::string rows(input.substr(2));
    rows.resize(height * (width * 4 + 1), '\0');
    return kSignature + chunk("IHDR", bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
           chunk("IDAT", pf::sys::deflate(rows, 6)) + chunk("IEND", "");
}

std::string withChecksumsRewritten(std::string_view input)
{
    std::string file = kSignature + std::string(input);
    for (std::size_t at = kSignature.size(); file.size() - at >= 12;) {
        const auto length = static_cast<std::size_t>((std::uint32_t{static_cast<unsigned char>(file[at])} << 24) |
                                                     (std::uint32_t{static_cast<unsigned char>(file[at + 1])} << 16) |
                                                     (std::uint32_t{static_cast<unsigned char>(file[at + 2])} << 8) |
                                                     std::uint32_t{static_cast<unsigned char>(file[at + 3])});
        if (length > file.size() - at - 12)
            break;
        const std::string crc = bigEndian(pf::sys::crc32(std::string_view(file).substr(at + 4, 4 + length)));
        file.replace(at + 8 + length, 4, crc);
        at += 12 + length;
    }
    return file;
}

// libpng's pixels in memory order (B, G, R, A), or nothing when it refuses the file.
std::optional<std::string> libpngPixels(const std::string& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0)
        return std::nullopt;
    image.format = PNG_FORMAT_BGRA;
    std::string pixels(PNG_IMAGE_SIZE(image), '\0');
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
        return std::nullopt;
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string file = (data[0] & 1) != 0 ? fileOfRows(input) : withChecksumsRewritten(input);
    const std::optional<pf::display::PlainPng> plain = pf::display::decodePlainPng(file, kMaxSide);
    if (!plain)
        return 0;
    const std::optional<std::string> expected = libpngPixels(file);
    const std::size_t bytes = static_cast<std::size_t>(plain->width) * static_cast<std::size_t>(plain->height) * 4;
    if (!expected || expected->size() != bytes || std::memcmp(expected->data(), plain->pixels.get(), bytes) != 0)
        std::abort();
    return 0;
}
