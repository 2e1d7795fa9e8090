#pragma once

#include "tools/common/Png.h"

#include <filesystem>
#include <string>

namespace atlaspack {

using toolkit::Surface;

// One picture to pack. When trimmed, `image` holds only the visible part, which sat at
// (offsetX, offsetY) in the original picture of fullWidth x fullHeight.
struct Frame
{
    std::string name;
    Surface image;
    int offsetX = 0;
    int offsetY = 0;
    int fullWidth = 0;
    int fullHeight = 0;
    bool trimmed = false;

    int width() const { return cairo_image_surface_get_width(image.get()); }
    int height() const { return cairo_image_surface_get_height(image.get()); }
};

// Reads a PNG; the frame name is the file name without its extension.
// Throws std::runtime_error when the file is not a readable PNG.
Frame loadFrame(const std::filesystem::path& file);

// Cuts the fully transparent rows and columns around the picture. A picture with no
// visible pixel keeps one transparent pixel, so the frame still exists.
void trimFrame(Frame& frame);

}  // namespace atlaspack
