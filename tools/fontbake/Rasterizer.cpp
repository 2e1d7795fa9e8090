/*
 * Turns characters of one font file into Glyphs and pair kernings, using FreeType, and HarfBuzz
 * when the face has an OpenType positioning table. The constructor opens and sizes the face and
 * decides the kerning path by whether shaper_ is set, which kerning() then tests on each call.
 * render loads each glyph's gray bitmap, copies it into a Coverage padded by the style margin and
 * hands that to compose for the finished pixels. FreeType and HarfBuzz measure in 26.6 fixed
 * point, which roundPixels turns into whole pixels. Every kerning query on the positioning path
 * reuses the one pair_ buffer, so a Rasterizer shapes only one pair at a time.
 */
#include "tools/fontbake/Rasterizer.h"

#include "tools/fontbake/Coverage.h"
#include "tools/fontbake/Repertoire.h"

#include <hb-ft.h>
#include <hb-ot.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace fontbake {

namespace {

// 26.6 fixed point has 64 units per pixel: 160 is 2.5 pixels and rounds away from zero to 3, and
// -96 rounds to -2.
int roundPixels(FT_Pos value26_6)
{
    return static_cast<int>(std::lround(static_cast<double>(value26_6) / 64.0));
}

// At least four upper-case hex digits, so 0xE9 gives "U+00E9".
std::string codeName(char32_t code)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

}  // namespace

Rasterizer::Rasterizer(const std::string& fontFile, int pixelSize)
{
    if (pixelSize < 4 || pixelSize > 400) {
        throw std::runtime_error("pixel size out of range: " + std::to_string(pixelSize));
    }
    if (FT_Init_FreeType(&library_) != 0) {
        throw std::runtime_error("FreeType does not start");
    }
    // Each failing step releases what the earlier steps made, because the destructor does not run
    // when the constructor throws.
    if (FT_New_Face(library_, fontFile.c_str(), 0, &face_) != 0) {
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot open font " + fontFile);
    }
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
        throw std::runtime_error("font cannot be sized: " + fontFile);
    }
    // Faces such as Libertine kern only through their positioning table, which FreeType
    // does not read; HarfBuzz shapes each pair at the face's pixel size instead.
    hb_font_t* shaper = hb_ft_font_create_referenced(face_);
    // Without a positioning table the shaper is let go again and shaper_ stays null, which sends
    // kerning() to the old kerning table.
    if (hb_ot_layout_has_positioning(hb_font_get_face(shaper)) != 0) {
        shaper_ = shaper;
        pair_ = hb_buffer_create();
    } else {
        hb_font_destroy(shaper);
    }
}

Rasterizer::~Rasterizer()
{
    // The HarfBuzz font holds a reference to face_, so it is released before the face and the
    // library are done.
    hb_buffer_destroy(pair_);
    hb_font_destroy(shaper_);
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

std::string Rasterizer::familyName() const
{
    // A face without a family name is called "unnamed".
    return face_->family_name != nullptr ? face_->family_name : "unnamed";
}

bool Rasterizer::bold() const
{
    return (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

bool Rasterizer::italic() const
{
    return (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

int Rasterizer::lineHeight() const
{
    // Metrics of the size set in the constructor, so they are already in pixels times 64.
    return roundPixels(face_->size->metrics.height);
}

int Rasterizer::base() const
{
    // The ascender serves as the distance from the line top to the baseline; render measures
    // yoffset from it.
    return roundPixels(face_->size->metrics.ascender);
}

bool Rasterizer::has(char32_t code) const
{
    // Index 0 is the face's missing-glyph index.
    return FT_Get_Char_Index(face_, code) != 0;
}

int Rasterizer::spaceAdvance() const
{
    // Loaded with the same light hinting target as render, so the space matches the advances of
    // the other glyphs.
    if (FT_Load_Char(face_, ' ', FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) {
        throw std::runtime_error("the face has no space");
    }
    return roundPixels(face_->glyph->advance.x);
}

Glyph Rasterizer::render(char32_t code, const Style& style) const
{
    Glyph glyph;
    glyph.code = code;
    if (!has(code)) {
        if (!isSpace(code)) {
            throw std::runtime_error(familyName() + " has no glyph for " + codeName(code));
        }
        // A narrow space is about half a word space wide.
        glyph.xadvance = code == 0xA0 ? spaceAdvance() : (spaceAdvance() + 1) / 2;
        return glyph;
    }
    if (FT_Load_Char(face_, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        throw std::runtime_error("cannot render " + codeName(code));
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.xadvance = roundPixels(slot->advance.x);
    // A glyph with no ink, such as a space the face does have, keeps only its advance.
    if (bitmap.width == 0 || bitmap.rows == 0) {
        return glyph;
    }
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        throw std::runtime_error("unexpected bitmap mode for " + codeName(code));
    }
    // The margin leaves room around the ink for the outline and the shadow to spread into.
    const int margin = styleMargin(style);
    const int inkWidth = static_cast<int>(bitmap.width);
    const int inkHeight = static_cast<int>(bitmap.rows);
    Coverage fill(inkWidth + 2 * margin, inkHeight + 2 * margin);
    // With 256 gray levels the divisor is 255, so full ink becomes 1.0.
    const float levels = static_cast<float>(bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255);
    for (int y = 0; y < inkHeight; ++y) {
        // Pitch is the byte count of one bitmap row, which can be larger than its width.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < inkWidth; ++x) {
            fill.ref(x + margin, y + margin) = static_cast<float>(row[x]) / levels;
        }
    }
    glyph.width = fill.width;
    glyph.height = fill.height;
    // The offsets move back by the margin so the ink stays where FreeType placed it; yoffset
    // counts down from the line top, so base 20, bitmap_top 15 and margin 2 give 3.
    glyph.xoffset = slot->bitmap_left - margin;
    glyph.yoffset = base() - slot->bitmap_top - margin;
    glyph.pixels = compose(fill, style);
    return glyph;
}

int Rasterizer::kerning(char32_t left, char32_t right) const
{
    return shaper_ != nullptr ? positionedKerning(left, right) : tableKerning(left, right);
}

int Rasterizer::positionedKerning(char32_t left, char32_t right) const
{
    // A pair with a character the face lacks has no kerning.
    if (!has(left) || !has(right)) {
        return 0;
    }
    // Against the same pair shaped without kerning: marks placed on their base, ignorable
    // characters and the like then cancel out, and only the kerning remains.
    const std::optional<hb_position_t> kerned = secondGlyphPen(left, right, true);
    const std::optional<hb_position_t> plain = secondGlyphPen(left, right, false);
    // Example: a kerned pen of 640 against a plain one of 704, in 26.6 units, gives -64, so -1
    // pixel; if either shaping fails the pair gets 0.
    return kerned && plain ? roundPixels(*kerned - *plain) : 0;
}

std::optional<hb_position_t> Rasterizer::secondGlyphPen(char32_t left, char32_t right, bool kern) const
{
    // Ligatures and contextual forms would merge or swap the pair's glyphs.
    const hb_feature_t features[] = {
        {HB_TAG('k', 'e', 'r', 'n'), kern ? 1u : 0u, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    // The buffer is shared by all calls, so it is emptied of the last pair first.
    hb_buffer_clear_contents(pair_);
    const hb_codepoint_t text[] = {left, right};
    hb_buffer_add_utf32(pair_, text, 2, 0, 2);
    // Script, direction and language are guessed from the two characters, since none is set.
    hb_buffer_guess_segment_properties(pair_);
    hb_shape(shaper_, pair_, features, sizeof features / sizeof features[0]);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(pair_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(pair_, nullptr);
    // A merged pair shapes to one glyph, and a first glyph from a cluster other than 0 means the
    // output came out in reverse, so neither gives a usable pen.
    if (count != 2 || glyphs[0].cluster != 0) {
        return std::nullopt;
    }
    // The second glyph starts at the first one's advance plus its own horizontal offset.
    return positions[0].x_advance + positions[1].x_offset;
}

int Rasterizer::tableKerning(char32_t left, char32_t right) const
{
    // A face with no kerning table kerns nothing.
    if (!FT_HAS_KERNING(face_)) {
        return 0;
    }
    FT_Vector delta{};
    // FT_KERNING_DEFAULT answers in grid-fitted 26.6 units at the set size; a failed lookup counts
    // as no kerning.
    if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right), FT_KERNING_DEFAULT,
                       &delta) != 0) {
        return 0;
    }
    return roundPixels(delta.x);
}

}  // namespace fontbake
