#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace pf::display {

// A picture decoded by decodePlainPng.
struct PlainPng
{
    int width = 0;
    int height = 0;
    // ARGB8888 words (bytes B, G, R, A), row after row without a gap; the buffer runs on
    // a few bytes past the last row.
    std::unique_ptr<std::uint8_t[]> pixels;
};

// Decodes a PNG of the plain kind our tools write: 8-bit RGBA, not interlaced, and no chunk
// beside the image data that could change a pixel libpng gives (gamma, colour space,
// transparency, palette, significant bits). The file is inflated whole into the picture's
// own buffer and unfiltered there, several times faster than libpng streams it. Null for
// any other file, larger than `maxSide` a side, or with anything amiss (a checksum, a
// length, data left over): libpng then reads it, and says what is wrong.
std::optional<PlainPng> decodePlainPng(std::string_view bytes, int maxSide);

}  // namespace pf::display
