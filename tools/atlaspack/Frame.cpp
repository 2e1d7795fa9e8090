#include "tools/atlaspack/Frame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace atlaspack {
namespace {

std::uint32_t pixelAt(cairo_surface_t* image, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * 4, sizeof pixel);
    return pixel;
}

bool visible(cairo_surface_t* image, int x, int y) {
    return (pixelAt(image, x, y) >> 24) != 0;
}

} // namespace

Frame loadFrame(const std::filesystem::path& file) {
    Surface loaded(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(loaded.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot read PNG " + file.string());
    }
    Frame frame;
    frame.name = file.stem().string();
    frame.fullWidth = cairo_image_surface_get_width(loaded.get());
    frame.fullHeight = cairo_image_surface_get_height(loaded.get());
    // Work in ARGB32 whatever the file held, so pixel reads see one layout.
    frame.image.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.fullWidth, frame.fullHeight));
    cairo_t* cr = cairo_create(frame.image.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, loaded.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(frame.image.get());
    return frame;
}

void trimFrame(Frame& frame) {
    cairo_surface_t* image = frame.image.get();
    const int width = frame.width();
    const int height = frame.height();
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
    const int cutWidth = right - left + 1;
    const int cutHeight = bottom - top + 1;
    frame.trimmed = true;
    frame.offsetX = left;
    frame.offsetY = top;
    if (cutWidth == width && cutHeight == height) {
        return;
    }
    Surface cut(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cutWidth, cutHeight));
    cairo_t* cr = cairo_create(cut.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, -left, -top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(cut.get());
    frame.image = std::move(cut);
}

} // namespace atlaspack
