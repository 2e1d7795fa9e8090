/*
 * Draws a PNG proof of baked AngelCode fonts. writeSampleSheet loads each .fnt with load, which
 * reads the XML metrics, the kerning pairs and every page PNG into a LoadedFont, then sizes the
 * sheet from the fonts' line heights. For each font it draws a label, the sample lines over the
 * dark background, and the first sample again over a paper band. drawLine decodes its UTF-8 text
 * to code points, applies kerning and copies each glyph's rectangle from its page surface with
 * cairo. A font without the letter 'a' gets only the figures line, and the first font with letters
 * draws its label.
 */
#include "tools/fontbake/SampleSheet.h"

#include "tools/common/Png.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fontbake {

namespace {

// The lone line a figures-only font gets.
const char* const kFigures = "0123456789 -1 +5 12/50 3:07";

const char* const kSampleLines[] = {
    "Ombrelune v1.0.3 - The masks are waking… 0123456789 / ( ) -1",
    "« Où est passée la flamme ? » Il faut réveiller chaque masque, même l’œuvre d’un cœur.",
    "„Grüße aus dem Labyrinth“ – Fünf Schwäne, süße Äpfel, Öl und Straße — 50 / 50",
    "ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸ àâæçèéêëîïôœùûüÿ ÄÖßäö ’‘“”„…–—€",
};

// Lines wider than the sheet are cut off at its right edge.
constexpr int kSheetWidth = 1500;
constexpr int kGap = 24;

// One char element of a .fnt file: where the glyph sits on its page and how it is placed against
// the pen.
struct CharBox
{
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0, page = 0;
};

struct LoadedFont
{
    std::string name;
    std::string label;
    int lineHeight = 0;
    std::map<char32_t, CharBox> chars;
    std::map<std::pair<char32_t, char32_t>, int> kernings;
    std::vector<toolkit::Surface> pages;

    // A font of figures only gets the figures line.
    bool hasLetters() const { return chars.contains(U'a'); }
};

// Example: the bytes C3 A9 have a lead below 0xE0, so one extra byte: 0xC3 & 0x1F = 3, then (3 <<
// 6) | 0x29 = 0xE9. A sequence cut off at the end of the text keeps the bits read so far.
std::u32string decode(const std::string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone sets the length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, else four.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

LoadedFont load(const std::filesystem::path& fnt)
{
    pugi::xml_document doc;
    if (!doc.load_file(fnt.c_str())) {
        throw std::runtime_error("cannot read " + fnt.string());
    }
    const pugi::xml_node font = doc.child("font");
    LoadedFont loaded;
    // The font's name is the file name without its extension.
    loaded.name = fnt.stem().string();
    loaded.label = loaded.name + " (" + font.child("info").attribute("face").as_string() + ", " +
                   font.child("info").attribute("size").as_string() + " px)";
    // pugixml reads a missing attribute as 0 with as_int and as "" with as_string.
    loaded.lineHeight = font.child("common").attribute("lineHeight").as_int();
    for (const pugi::xml_node c : font.child("chars").children("char")) {
        // A later char with the same id replaces the earlier one.
        loaded.chars[static_cast<char32_t>(c.attribute("id").as_uint())] = {
            c.attribute("x").as_int(),        c.attribute("y").as_int(),       c.attribute("width").as_int(),
            c.attribute("height").as_int(),   c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int(),
            c.attribute("xadvance").as_int(), c.attribute("page").as_int()};
    }
    for (const pugi::xml_node k : font.child("kernings").children("kerning")) {
        loaded.kernings[{static_cast<char32_t>(k.attribute("first").as_uint()),
                         static_cast<char32_t>(k.attribute("second").as_uint())}] = k.attribute("amount").as_int();
    }
    for (const pugi::xml_node page : font.child("pages").children("page")) {
        // Page files are named relative to the folder of the .fnt file.
        const std::filesystem::path file = fnt.parent_path() / page.attribute("file").as_string();
        loaded.pages.push_back(toolkit::readPng(file));
    }
    return loaded;
}

void drawLine(cairo_t* cr, const LoadedFont& font, const std::string& text, double x, double y)
{
    char32_t previous = 0;
    for (const char32_t code : decode(text)) {
        const auto found = font.chars.find(code);
        // A character the font lacks, or one naming a page that was not loaded, is drawn as a red
        // box instead.
        if (found == font.chars.end() || found->second.page < 0 ||
            static_cast<std::size_t>(found->second.page) >= font.pages.size()) {
            cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
            cairo_rectangle(cr, x, y, font.lineHeight * 0.5, font.lineHeight * 0.8);
            cairo_fill(cr);
            // The box advances 0.6 of the line height, and previous is reset so the next character
            // is not kerned against the box.
            x += font.lineHeight * 0.6;
            previous = 0;
            continue;
        }
        // previous is 0 at the start of a line and after a box, so those characters are looked up
        // with 0 as the first of the pair.
        const auto kern = font.kernings.find({previous, code});
        if (kern != font.kernings.end()) {
            x += kern->second;
        }
        const CharBox& box = found->second;
        if (box.width > 0 && box.height > 0) {
            // x is the pen and y the top of the line, as the AngelCode offsets expect.
            const double left = x + box.xoffset;
            const double top = y + box.yoffset;
            cairo_save(cr);
            cairo_rectangle(cr, left, top, box.width, box.height);
            // The clip keeps the paint to this glyph's cell, so neighbours on the page stay out.
            cairo_clip(cr);
            // The page is shifted so that its pixel (box.x, box.y) lands at (left, top).
            cairo_set_source_surface(cr, font.pages[static_cast<std::size_t>(box.page)].get(), left - box.x,
                                     top - box.y);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        // Glyphs without a picture, such as spaces, still move the pen.
        x += box.xadvance;
        previous = code;
    }
}

}  // namespace

void writeSampleSheet(const std::vector<std::filesystem::path>& fntFiles, const std::filesystem::path& png)
{
    std::vector<LoadedFont> fonts;
    for (const auto& fnt : fntFiles) {
        fonts.push_back(load(fnt));
    }
    // A font of figures cannot write its own name: the sheet's first text font does.
    const auto writer = std::find_if(fonts.begin(), fonts.end(), [](const LoadedFont& f) { return f.hasLetters(); });
    const auto labelFont = [&](const LoadedFont& font) -> const LoadedFont& {
        // When no font has letters, each font writes its own label, drawing red boxes for the
        // letters it lacks.
        return font.hasLetters() || writer == fonts.end() ? font : *writer;
    };
    const auto samples = [](const LoadedFont& font) {
        return font.hasLetters() ? std::vector<const char*>(std::begin(kSampleLines), std::end(kSampleLines))
                                 : std::vector<const char*>{kFigures};
    };
    int height = kGap;
    for (const LoadedFont& font : fonts) {
        // Per font a label line, each sample line, the paper line and two gaps; a text font with
        // line height 30 that labels itself adds 30 + 5*30 + 48 = 228. This sum matches the
        // advances of the drawing loop below, so the last font ends at the bottom edge.
        height += labelFont(font).lineHeight + font.lineHeight * static_cast<int>(samples(font).size() + 1) + kGap * 2;
    }
    const toolkit::Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, height));
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgb(cr, 0x0d / 255.0, 0x0f / 255.0, 0x1a / 255.0);
    cairo_paint(cr);
    double y = kGap;
    for (const LoadedFont& font : fonts) {
        drawLine(cr, labelFont(font), font.label, 20, y);
        y += labelFont(font).lineHeight;
        const std::vector<const char*> lines = samples(font);
        for (const char* line : lines) {
            drawLine(cr, font, line, 40, y);
            y += font.lineHeight;
        }
        // The first sample again over paper, where only the outline separates the letters.
        cairo_set_source_rgb(cr, 0xe8 / 255.0, 0xdc / 255.0, 0xc0 / 255.0);
        // The band is the line height plus half a gap, and the text is drawn a quarter gap below
        // its top.
        cairo_rectangle(cr, 0, y, kSheetWidth, font.lineHeight + kGap / 2.0);
        cairo_fill(cr);
        drawLine(cr, font, lines.front(), 40, y + kGap / 4.0);
        // Moves past the band and two gaps, as the height sum counts them.
        y += font.lineHeight + kGap * 2;
    }
    cairo_destroy(cr);
    toolkit::writePng(surface.get(), png);
}

}  // namespace fontbake
