#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace toolkit {

struct SurfaceRelease
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// A picture as ARGB32 whatever the file held, so pixel reads see one layout.
// Throws std::runtime_error when the file is not a readable PNG.
Surface readPng(const std::filesystem::path& file);

// Writes the picture, making the folders it goes into; throws std::runtime_error on failure.
void writePng(cairo_surface_t* surface, const std::filesystem::path& file);

// The PNG files directly inside `folder`, sorted by name so the output does not depend on
// the order the system lists them in.
std::vector<std::filesystem::path> pngFilesIn(const std::filesystem::path& folder);

}  // namespace toolkit
