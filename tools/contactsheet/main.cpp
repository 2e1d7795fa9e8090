// contactsheet [--cell N] OUT.png INPUT...
// INPUT: an atlas frame list (.xml), a picture (.png) or a folder of pictures.
// Frames larger than the cell are shown scaled down; the label keeps their real size.
#include "tools/common/Arguments.h"
#include "tools/common/Png.h"
#include "tools/contactsheet/SheetFrames.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace contactsheet;

namespace {

// Height of the text band under each cell, in pixels.
constexpr int labelHeight = 18;
// Space between cells and around the sheet's edge, in pixels.
constexpr int gap = 10;

std::vector<SheetFrame> collect(const std::vector<fs::path>& inputs)
{
    std::vector<SheetFrame> frames;
    for (const fs::path& input : inputs) {
        // Folders give their sorted PNGs, ".xml" inputs give every frame of that atlas and
        // anything else is read as one PNG; frames keep the order of the inputs.
        if (fs::is_directory(input)) {
            for (const fs::path& file : toolkit::pngFilesIn(input)) {
                frames.push_back(pictureFrame(file));
            }
        } else if (input.extension() == ".xml") {
            std::vector<SheetFrame> atlas = atlasFrames(input);
            std::move(atlas.begin(), atlas.end(), std::back_inserter(frames));
        } else {
            frames.push_back(pictureFrame(input));
        }
    }
    return frames;
}

void drawSheet(const std::vector<SheetFrame>& frames, int cell, const fs::path& out)
{
    const int count = static_cast<int>(frames.size());
    // The sheet gets about 1.4 times as many columns as rows, but never more columns than frames;
    // 10 frames give ceil(sqrt(14)) = 4 columns and 3 rows.
    const int columns = std::max(1, std::min(count, static_cast<int>(std::ceil(std::sqrt(count * 1.4)))));
    const int rows = (count + columns - 1) / columns;
    // With cell 256 and 4 columns the sheet is 10 + 4 * 266 = 1074 px wide.
    const int width = gap + columns * (cell + gap);
    const int height = gap + rows * (cell + labelHeight + gap);
    // RGB24 is enough because the background is painted opaque before anything else.
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_t* cr = cairo_create(sheet.get());
    // The game's stage colour, so the art is seen as the player sees it.
    cairo_set_source_rgb(cr, 0x0d / 255.0, 0x0f / 255.0, 0x1a / 255.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (int i = 0; i < count; ++i) {
        const int x = gap + (i % columns) * (cell + gap);
        const int y = gap + (i / columns) * (cell + labelHeight + gap);
        // The half-pixel shift centres the 1 px outline on whole pixels, so it draws crisp.
        cairo_rectangle(cr, x + 0.5, y + 0.5, cell - 1, cell - 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_surface_t* image = frames[static_cast<std::size_t>(i)].image.get();
        const double w = cairo_image_surface_get_width(image);
        const double h = cairo_image_surface_get_height(image);
        // Frames are only shrunk, never enlarged, and keep 2 px to each side: a frame 512 px wide
        // in a 256 px cell is scaled by 252 / 512.
        const double scale = std::min(1.0, (cell - 4) / std::max(w, h));
        // save and restore keep the translate and scale from reaching the outlines and labels of
        // later cells.
        cairo_save(cr);
        cairo_translate(cr, x + (cell - w * scale) / 2, y + (cell - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.85, 0.82, 0.74);
        // The baseline 13 px below the cell keeps the text inside the labelHeight band.
        cairo_move_to(cr, x + 2, y + cell + 13);
        cairo_show_text(cr, frames[static_cast<std::size_t>(i)].label.c_str());
    }
    cairo_destroy(cr);
    toolkit::writePng(sheet.get(), out);
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        int cell = 256;
        std::vector<fs::path> positional;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--cell" && i + 1 < argc) {
                // Cells smaller than 32 px are raised to 32, and every other argument, even one
                // starting with "--", is taken as a path.
                cell = std::max(32, toolkit::count(argv[++i]));
            } else {
                positional.emplace_back(arg);
            }
        }
        if (positional.size() < 2) {
            std::fprintf(stderr, "usage: contactsheet [--cell N] OUT.png INPUT...\n");
            // Wrong usage exits with status 2, and other failures exit with 1.
            return 2;
        }
        const std::vector<SheetFrame> frames = collect({positional.begin() + 1, positional.end()});
        if (frames.empty()) {
            // An empty frame list is rejected here, so drawSheet always gets at least one frame.
            throw std::runtime_error("nothing to show");
        }
        drawSheet(frames, cell, positional[0]);
        std::printf("contactsheet: %zu frames -> %s\n", frames.size(), positional[0].c_str());
        // The labels loaded a font through cairo and fontconfig; give their caches back.
        cairo_debug_reset_static_data();
        FcFini();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "contactsheet: %s\n", error.what());
        return 1;
    }
}
