/*
 * Writes a baked font out as AngelCode files: one PNG per page and an XML .fnt. writePage copies
 * every glyph of one page into a blank cairo surface at the glyph's x and y, which must already
 * lie inside the page. fntXml lists the info, common, page, char and kerning records. It names
 * each page "<name>_<i>.png", the same names writeFont gives the page files.
 */
#include "tools/fontbake/BakedFont.h"

#include "tools/common/Png.h"
#include "tools/common/TextOutput.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace fontbake {

namespace {

using toolkit::xmlEscaped;

void writePage(const BakedFont& font, int page, const std::filesystem::path& file)
{
    const toolkit::Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, font.page.width, font.page.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot make a page of " + std::to_string(font.page.width) + "x" +
                                 std::to_string(font.page.height));
    }
    // cairo wants a flush before its pixels are touched directly and mark_dirty afterwards;
    // otherwise its cached state could disagree with the memory.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (const Glyph& glyph : font.glyphs) {
        if (glyph.page != page) {
            continue;
        }
        for (int y = 0; y < glyph.height; ++y) {
            // Each row starts stride bytes below the last, and a pixel is four bytes. glyph.pixels
            // holds glyph.width 32-bit words per row, copied whole, so the words packed by compose
            // land as cairo's ARGB32 layout expects.
            unsigned char* row =
                data + static_cast<std::ptrdiff_t>(glyph.y + y) * stride + static_cast<std::ptrdiff_t>(glyph.x) * 4;
            std::memcpy(row, glyph.pixels.data() + static_cast<std::ptrdiff_t>(y) * glyph.width,
                        static_cast<std::size_t>(glyph.width) * sizeof(std::uint32_t));
        }
    }
    cairo_surface_mark_dirty(surface.get());
    toolkit::writePng(surface.get(), file);
}

}  // namespace

std::string fntXml(const BakedFont& font, const std::string& name)
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<font>\n";
    xml << "  <info face=\"" << xmlEscaped(font.face) << "\" size=\"" << font.size << "\" bold=\""
        << (font.bold ? 1 : 0) << "\" italic=\"" << (font.italic ? 1 : 0)
        << "\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" spacing=\""
        << font.spacing << "," << font.spacing << "\" outline=\"" << font.outline << "\"/>\n";
    xml << "  <common lineHeight=\"" << font.lineHeight << "\" base=\"" << font.base << "\" scaleW=\""
        << font.page.width << "\" scaleH=\"" << font.page.height << "\" pages=\"" << font.pages
        << "\" packed=\"0\" alphaChnl=\"0\" redChnl=\"0\" greenChnl=\"0\" blueChnl=\"0\"/>\n";
    xml << "  <pages>\n";
    for (int page = 0; page < font.pages; ++page) {
        xml << "    <page id=\"" << page << "\" file=\"" << xmlEscaped(name) << "_" << page << ".png\"/>\n";
    }
    xml << "  </pages>\n";
    xml << "  <chars count=\"" << font.glyphs.size() << "\">\n";
    for (const Glyph& glyph : font.glyphs) {
        // Codes are cast to unsigned long so they print as numbers. chnl 15 marks the glyph as
        // using all four channels.
        xml << "    <char id=\"" << static_cast<unsigned long>(glyph.code) << "\" x=\"" << glyph.x << "\" y=\""
            << glyph.y << "\" width=\"" << glyph.width << "\" height=\"" << glyph.height << "\" xoffset=\""
            << glyph.xoffset << "\" yoffset=\"" << glyph.yoffset << "\" xadvance=\"" << glyph.xadvance << "\" page=\""
            << glyph.page << "\" chnl=\"15\"/>\n";
    }
    xml << "  </chars>\n";
    xml << "  <kernings count=\"" << font.kernings.size() << "\">\n";
    for (const Kerning& kerning : font.kernings) {
        xml << "    <kerning first=\"" << static_cast<unsigned long>(kerning.first) << "\" second=\""
            << static_cast<unsigned long>(kerning.second) << "\" amount=\"" << kerning.amount << "\"/>\n";
    }
    xml << "  </kernings>\n</font>\n";
    return xml.str();
}

void writeFont(const BakedFont& font, const std::filesystem::path& folder, const std::string& name)
{
    // The folder is made first, then the pages, then the .fnt that names them.
    std::filesystem::create_directories(folder);
    for (int page = 0; page < font.pages; ++page) {
        writePage(font, page, folder / (name + "_" + std::to_string(page) + ".png"));
    }
    toolkit::writeText(folder / (name + ".fnt"), fntXml(font, name));
}

}  // namespace fontbake
