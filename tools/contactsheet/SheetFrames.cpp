/*
 * Turns atlas XML files and loose PNGs into labelled pictures for the contact sheet. atlasFrames
 * reads the Sparrow list with pugixml and loads the page image it names, relative to the XML
 * file's folder. It then rebuilds each frame at its full size with the cut placed at its offset.
 * pictureFrame wraps one PNG unchanged.
 */
#include "tools/contactsheet/SheetFrames.h"

#include <pugixml.hpp>

#include <stdexcept>

namespace contactsheet {

using toolkit::readPng;

std::vector<SheetFrame> atlasFrames(const std::filesystem::path& xml)
{
    pugi::xml_document document;
    if (!document.load_file(xml.c_str())) {
        throw std::runtime_error("cannot read atlas " + xml.string());
    }
    const pugi::xml_node atlas = document.child("TextureAtlas");
    const Surface page = readPng(xml.parent_path() / atlas.attribute("imagePath").as_string());
    const int pageWidth = cairo_image_surface_get_width(page.get());
    const int pageHeight = cairo_image_surface_get_height(page.get());

    std::vector<SheetFrame> frames;
    for (const pugi::xml_node sub : atlas.children("SubTexture")) {
        const std::string name = sub.attribute("name").as_string();
        const int x = sub.attribute("x").as_int();
        const int y = sub.attribute("y").as_int();
        const int w = sub.attribute("width").as_int();
        const int h = sub.attribute("height").as_int();
        // The cut must be at least 1 x 1 and lie wholly on the page, or the XML does not match its
        // picture.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > pageWidth || y + h > pageHeight) {
            throw std::runtime_error("frame " + name + " lies outside its page in " + xml.string());
        }
        // A trimmed frame is shown at its full size, as the game places it.
        const int fullW = sub.attribute("frameWidth").as_int(w);
        const int fullH = sub.attribute("frameHeight").as_int(h);
        // The offsets are negated back, so frameX="-2" puts the cut 2 px in.
        const int offsetX = -sub.attribute("frameX").as_int(0);
        const int offsetY = -sub.attribute("frameY").as_int(0);
        Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fullW, fullH));
        cairo_t* cr = cairo_create(image.get());
        // The source is shifted so page pixel (x, y) lands at (offsetX, offsetY); for the demo
        // moon, x 32 and offset 2 give a shift of -30. The rectangle then limits the copy to the
        // cut, leaving the border transparent.
        cairo_set_source_surface(cr, page.get(), offsetX - x, offsetY - y);
        cairo_rectangle(cr, offsetX, offsetY, w, h);
        cairo_fill(cr);
        cairo_destroy(cr);
        // The label shows the full size, not the cut size.
        frames.push_back({name + "  " + std::to_string(fullW) + "x" + std::to_string(fullH), std::move(image)});
    }
    return frames;
}

SheetFrame pictureFrame(const std::filesystem::path& png)
{
    Surface image = readPng(png);
    const int w = cairo_image_surface_get_width(image.get());
    const int h = cairo_image_surface_get_height(image.get());
    return {png.stem().string() + "  " + std::to_string(w) + "x" + std::to_string(h), std::move(image)};
}

}  // namespace contactsheet
