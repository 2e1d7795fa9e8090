/*
 * Reads, writes and lists PNG files through cairo. readPng draws the loaded picture into a fresh
 * ARGB32 surface, so later pixel reads see one format whatever the file held. writePng creates the
 * output folders, and pngFilesIn gives a sorted listing of a folder.
 */
#include "tools/common/Png.h"

#include <algorithm>
#include <stdexcept>

namespace toolkit {

Surface readPng(const std::filesystem::path& file)
{
    const Surface loaded(cairo_image_surface_create_from_png(file.c_str()));
    // Cairo reports a failed load through the surface status rather than a null pointer.
    if (cairo_surface_status(loaded.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot read PNG " + file.string());
    }
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(loaded.get()),
                                             cairo_image_surface_get_height(loaded.get())));
    cairo_t* cr = cairo_create(image.get());
    // SOURCE copies the loaded pixels as they are instead of blending them onto the new surface.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, loaded.get(), 0, 0);
    cairo_paint(cr);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot convert " + file.string());
    }
    // Flushing finishes cairo's drawing before callers read the pixel data directly, as trimFrame
    // does.
    cairo_surface_flush(image.get());
    return image;
}

void writePng(cairo_surface_t* surface, const std::filesystem::path& file)
{
    cairo_surface_flush(surface);
    // absolute gives a bare file name a parent folder to create.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::vector<std::filesystem::path> pngFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        // Only regular files directly inside the folder with the exact extension ".png" are taken,
        // so ".PNG" files and subfolders are skipped.
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace toolkit
