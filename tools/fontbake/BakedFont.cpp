#include "tools/fontbake/BakedFont.h"

#include <cairo.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fontbake {

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void writePage(const BakedFont& font, int page, const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, font.page.width, font.page.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("cannot make a page of " + std::to_string(font.page.width) + "x" + std::to_string(font.page.height));
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (const Glyph& glyph : font.glyphs) {
        if (glyph.page != page) {
            continue;
        }
        for (int y = 0; y < glyph.height; ++y) {
            unsigned char* row = data + static_cast<std::ptrdiff_t>(glyph.y + y) * stride + static_cast<std::ptrdiff_t>(glyph.x) * 4;
            std::memcpy(row, glyph.pixels.data() + static_cast<std::ptrdiff_t>(y) * glyph.width,
                        static_cast<std::size_t>(glyph.width) * sizeof(std::uint32_t));
        }
    }
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace

std::string fntXml(const BakedFont& font, const std::string& name) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<font>\n";
    xml << "  <info face=\"" << escaped(font.face) << "\" size=\"" << font.size << "\" bold=\"" << (font.bold ? 1 : 0)
        << "\" italic=\"" << (font.italic ? 1 : 0) << "\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" spacing=\""
        << font.spacing << "," << font.spacing << "\" outline=\"" << font.outline << "\"/>\n";
    xml << "  <common lineHeight=\"" << font.lineHeight << "\" base=\"" << font.base << "\" scaleW=\"" << font.page.width
        << "\" scaleH=\"" << font.page.height << "\" pages=\"" << font.pages
        << "\" packed=\"0\" alphaChnl=\"0\" redChnl=\"0\" greenChnl=\"0\" blueChnl=\"0\"/>\n";
    xml << "  <pages>\n";
    for (int page = 0; page < font.pages; ++page) {
        xml << "    <page id=\"" << page << "\" file=\"" << escaped(name) << "_" << page << ".png\"/>\n";
    }
    xml << "  </pages>\n";
    xml << "  <chars count=\"" << font.glyphs.size() << "\">\n";
    for (const Glyph& glyph : font.glyphs) {
        xml << "    <char id=\"" << static_cast<unsigned long>(glyph.code) << "\" x=\"" << glyph.x << "\" y=\"" << glyph.y
            << "\" width=\"" << glyph.width << "\" height=\"" << glyph.height << "\" xoffset=\"" << glyph.xoffset
            << "\" yoffset=\"" << glyph.yoffset << "\" xadvance=\"" << glyph.xadvance << "\" page=\"" << glyph.page
            << "\" chnl=\"15\"/>\n";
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

void writeFont(const BakedFont& font, const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    for (int page = 0; page < font.pages; ++page) {
        writePage(font, page, folder / (name + "_" + std::to_string(page) + ".png"));
    }
    const std::filesystem::path fnt = folder / (name + ".fnt");
    std::ofstream out(fnt, std::ios::binary);
    out << fntXml(font, name);
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + fnt.string());
    }
}

} // namespace fontbake
