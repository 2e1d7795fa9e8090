#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/sys/Text.h"

namespace pf::text {
class PxBitmapFont;
class PxTextField;
}  // namespace pf::text

// A block of text in a bitmap font. Each write replaces the text with a new white text
// field, centred line by line across the stage (or the given width) and, without a
// position, centred vertically on the stage.
class TextBox : public pf::display::Sprite
{
public:
    // Null until the first write.
    std::shared_ptr<pf::text::PxTextField> txt;
    std::shared_ptr<pf::text::PxBitmapFont> font;

    // Loads the AngelCode font: its description and its one page, both asset paths.
    TextBox(const std::string& fntPath, const std::string& pngPath);

    // The text field takes the box's alpha (it does not follow it by itself).
    virtual void update();
    // These act on the text of the last write; before any write they do nothing.
    virtual void setText(const pf::sys::NullableText& text);
    virtual void setColor(std::uint32_t color);
    // A y of 0 or more places the box; a negative one centres the text's lines on the
    // stage. A width of 0 or less is the stage's. A null text shows "".
    virtual void write(const pf::sys::NullableText& text, double y = -1.0, std::int32_t width = -1);

    // The box's y for a text of `lines` lines in a font `fontHeight` high, centred on the stage.
    static std::int32_t centredY(std::int32_t lines, std::int32_t fontHeight);
};
