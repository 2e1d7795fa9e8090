/*
 * A display object that lays out its UTF-8 text with PxTextLayout and turns the lines into tile
 * records drawn from the font's tilesheet. Every setter only marks the field dirty. layout(),
 * addContentBounds and drawContent all go through refresh, which rebuilds the layout and the
 * records once per change, so setters can be called in any order and any number of times at little
 * cost.
 */
#include "platform/text/PxTextField.h"

#include "platform/display/Renderer.h"
#include "platform/display/Tilesheet.h"
#include "platform/sys/Failure.h"
#include "platform/text/PxBitmapFont.h"

#include <algorithm>

namespace pf::text {

PxTextField::PxTextField(std::shared_ptr<const PxBitmapFont> font) : font_(std::move(font))
{
    if (!font_)
        throw pf::Failure("PxTextField: no font");
}

void PxTextField::setText(std::string text)
{
    text_ = std::move(text);
    changed();
}

void PxTextField::setColor(std::uint32_t rgb)
{
    // Bits above the low 24 are dropped: 0xFF112233 is stored as 0x112233.
    color_ = rgb & 0xFFFFFFu;
    changed();
}

void PxTextField::setUseTextColor(bool value)
{
    useTextColor_ = value;
    changed();
}

void PxTextField::setMultiLine(bool value)
{
    multiLine_ = value;
    changed();
}

void PxTextField::setWidth(double width)
{
    fieldWidth_ = width;
    changed();
}

void PxTextField::setAlignment(int alignment)
{
    alignment_ = alignment;
    changed();
}

const PxTextLayout& PxTextField::layout() const
{
    refresh();
    return layout_;
}

void PxTextField::refresh() const
{
    if (!dirty_)
        return;
    dirty_ = false;
    layout_ = PxTextLayout::of(*font_, text_, multiLine_, fieldWidth_, alignment_);
    glyphs_.clear();
    records_.clear();
    const display::Tilesheet* sheet = font_->tilesheet();
    // A font that was never loaded has no sheet: the layout is kept, but nothing is recorded and
    // glyphs_ stays empty.
    if (sheet == nullptr)
        return;

    // Each channel scaled to 0..1; 0x80 gives 128 / 255, about 0.502.
    const double red = static_cast<double>((color_ >> 16) & 0xFF) / 255.0;
    const double green = static_cast<double>((color_ >> 8) & 0xFF) / 255.0;
    const double blue = static_cast<double>(color_ & 0xFF) / 255.0;
    for (const PxTextLayout::Line& line : layout_.lines) {
        double pen = line.x;
        char32_t previous = 0;
        for (const char32_t code : line.text) {
            const PxGlyph* g = font_->glyph(code);
            if (g == nullptr)
                continue;
            // Kerned against the previous found character, as PxBitmapFont::measure does, so the
            // drawn width matches the measured one.
            pen += font_->kerning(previous, code);
            previous = code;
            // A glyph with no area, such as a space, moves the pen but adds no record. A record is
            // x, y and tile, followed by red, green and blue while useTextColor is on; the flag
            // passed to drawTiles below must match that layout.
            if (g->width > 0 && g->height > 0) {
                records_.insert(records_.end(), {pen + g->xoffset, line.y + g->yoffset, static_cast<double>(g->tile)});
                if (useTextColor_)
                    records_.insert(records_.end(), {red, green, blue});
            }
            pen += g->xadvance;
        }
    }
    sheet->drawTiles(glyphs_, records_, true, useTextColor_ ? display::Tilesheet::TILE_RGB : 0);
}

void PxTextField::addContentBounds(display::Bounds& bounds, const display::Matrix& toSpace) const
{
    // Each line is one rectangle from its x and y, as wide as its measured width and as high as
    // the font's line.
    const double lineHeight = font_->getFontHeight();
    for (const PxTextLayout::Line& line : layout().lines)
        bounds.addRect(toSpace, line.x, line.y, line.width, lineHeight);
}

void PxTextField::drawContent(display::Renderer& renderer, const display::Matrix& world, double) const
{
    refresh();
    // An alpha outside 0..1, such as 1.5, is drawn as 1.
    renderer.drawGraphics(glyphs_, world, std::clamp(alpha(), 0.0, 1.0));
}

}  // namespace pf::text
