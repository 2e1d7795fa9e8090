/*
 * Loads PNG pictures as frames and trims their fully transparent borders. trimFrame scans every
 * pixel's alpha to find the visible box, records its top-left corner as the frame offset and
 * replaces the image with a copy of just that box. The full size set by loadFrame is left
 * untouched, so the original box can be rebuilt later.
 */
#include "tools/atlaspack/Frame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace atlaspack {
namespace {

std::uint32_t pixelAt(cairo_surface_t* image, int x, int y)
{
    // Rows are stride bytes apart, which may exceed width * 4, and each ARGB32 pixel is one
    // native-endian 32-bit word.
    const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * 4, sizeof pixel);
    return pixel;
}

bool visible(cairo_surface_t* image, int x, int y)
{
    // Cairo's ARGB32 keeps alpha in the top 8 bits, so only a zero alpha counts as invisible.
    return (pixelAt(image, x, y) >> 24) != 0;
}

}  // namespace

Frame loadFrame(const std::filesystem::path& file)
{
    Frame frame;
    frame.name = file.stem().string();
    frame.image = toolkit::readPng(file);
    frame.fullWidth = frame.width();
    frame.fullHeight = frame.height();
    return frame;
}

void trimFrame(Frame& frame)
{
    cairo_surface_t* image = frame.image.get();
    const int width = frame.width();
    const int height = frame.height();
    // The edges start inverted so the first visible pixel sets all four, and right still being -1
    // afterwards means no pixel was visible.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (visible(image, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        left = top = 0;
        right = bottom = 0;
    }
    // Edges are inclusive: visible columns 3 to 10 give a cut width of 8.
    const int cutWidth = right - left + 1;
    const int cutHeight = bottom - top + 1;
    // trimmed and the offset are set even when nothing is cut, so the XML always carries the full
    // frame size.
    frame.trimmed = true;
    frame.offsetX = left;
    frame.offsetY = top;
    if (cutWidth == width && cutHeight == height) {
        return;
    }
    Surface cut(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cutWidth, cutHeight));
    cairo_t* cr = cairo_create(cut.get());
    // SOURCE copies the pixels as they are instead of blending them onto the new surface.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Shifting the source by -left, -top puts the picture's (left, top) at the cut's origin.
    cairo_set_source_surface(cr, image, -left, -top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(cut.get());
    frame.image = std::move(cut);
}

}  // namespace atlaspack
