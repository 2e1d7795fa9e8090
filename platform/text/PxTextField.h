#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/text/PxTextAlign.h"
#include "platform/text/PxTextLayout.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pf::text {

class PxBitmapFont;

// Text in a bitmap font. Its alpha is its own: the text draws at the field's alpha,
// whatever the alpha of the objects above it (a fully transparent one still hides it),
// so an owner that fades copies its alpha into the field.
//
// Its size as a display object is that of the text itself: the lines as laid out
// (see PxTextLayout), each as wide as its characters and as high as the font's line.
class PxTextField : public display::DisplayObject
{
public:
    // pf::Failure for a null font.
    explicit PxTextField(std::shared_ptr<const PxBitmapFont> font);

    // UTF-8.
    const std::string& text() const { return text_; }
    void setText(std::string text);

    // 0xRRGGBB, multiplied into the glyphs while useTextColor is on.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);
    bool useTextColor() const { return useTextColor_; }
    void setUseTextColor(bool value);

    // Breaks too wide lines at spaces; "\n" always breaks a line.
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool value);

    // The width lines are aligned and wrapped in; 0 (the default) is the widest line's.
    double fieldWidth() const { return fieldWidth_; }
    void setWidth(double width);

    // PxTextAlign::LEFT (the default), RIGHT or CENTER.
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);

    const std::shared_ptr<const PxBitmapFont>& font() const { return font_; }
    // The text as laid out now.
    const PxTextLayout& layout() const;
    int numLines() const { return static_cast<int>(layout().lines.size()); }

protected:
    void addContentBounds(display::Bounds& bounds, const display::Matrix& toSpace) const override;
    void drawContent(display::Renderer& renderer, const display::Matrix& world, double worldAlpha) const override;

private:
    void changed() { dirty_ = true; }
    void refresh() const;

    std::shared_ptr<const PxBitmapFont> font_;
    std::string text_;
    std::uint32_t color_ = 0xFFFFFF;
    bool useTextColor_ = false;
    bool multiLine_ = false;
    double fieldWidth_ = 0.0;
    int alignment_ = PxTextAlign::LEFT;

    // Laid out and recorded again at the first use after a change.
    mutable bool dirty_ = true;
    mutable PxTextLayout layout_;
    mutable display::Graphics glyphs_;
    mutable std::vector<double> records_;
};

}  // namespace pf::text
