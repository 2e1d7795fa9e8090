/*
 * Each write throws away the previous text field and builds a fresh one from the loaded font, then
 * places the box at the given y or centres it on the stage by its line count. update, setText and
 * setColor only forward to the current field, so they do nothing before the first write. Stage
 * sizes come from the one application object, which must exist by the time a write or a centring
 * needs them.
 */
#include "app/TextBox.h"

#include <cstdint>

#include "app/AngelCodeFont.h"
#include "app/App.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Trace.h"
#include "platform/text/PxBitmapFont.h"
#include "platform/text/PxTextAlign.h"
#include "platform/text/PxTextField.h"

namespace {

App& application()
{
    // Throws instead of dereferencing a missing application.
    if (App::instance == nullptr)
        throw pf::Failure("TextBox: no application object");
    return *App::instance;
}

// A null text is shown as "", with a line saying so.
std::string shown(const pf::sys::NullableText& text)
{
    if (text)
        return *text;
    pf::sys::trace("TextBox", __LINE__, "null text shown as empty");
    return "";
}

}  // namespace

TextBox::TextBox(const std::string& fntPath, const std::string& pngPath) : font(loadAngelCodeFont(fntPath, pngPath)) {}

void TextBox::update()
{
    if (txt)
        txt->setAlpha(alpha());
}

void TextBox::setText(const pf::sys::NullableText& text)
{
    if (txt)
        txt->setText(shown(text));
}

void TextBox::setColor(std::uint32_t color)
{
    if (txt)
        txt->setColor(color);
}

void TextBox::write(const pf::sys::NullableText& text, double y, std::int32_t width)
{
    // Resolved once, then used both for the field and for counting lines below.
    const std::string content = shown(text);
    if (txt) {
        // The old field leaves the box before the new one is added, so a rewrite never leaves two
        // fields stacked.
        removeChild(txt);
        txt = nullptr;
    }
    txt = addChild(std::make_shared<pf::text::PxTextField>(font));
    txt->setColor(0xFFFFFF);
    txt->setUseTextColor(true);
    txt->setText(content);
    txt->setMultiLine(true);
    // For example, write(text, -1, 0) falls back to the full stage width.
    txt->setWidth(width > 0 ? width : static_cast<std::int32_t>(application().stageWidth));
    txt->setAlignment(pf::text::PxTextAlign::CENTER);
    txt->setAlpha(alpha());
    if (y >= 0) {
        setY(y);
    } else {
        // Counts only newline-separated lines: "a\nb" gives 2 even if the width wraps it further.
        const auto lines = static_cast<std::int32_t>(pf::sys::split(content, "\n").size());
        setY(centredY(lines, font->getFontHeight()));
    }
}

std::int32_t TextBox::centredY(std::int32_t lines, std::int32_t fontHeight)
{
    // The block height is lines times font height (3 lines of 20 px give 60). The false flag asks
    // centerAsset for a vertical centre, as the escape menu's y uses it.
    return application().centerAsset(static_cast<double>(lines) * fontHeight, false);
}
