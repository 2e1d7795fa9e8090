/*
 * Builds a menu button from layered pictures and a text field, added in this order: background,
 * centred on picture, label, then the off picture at the on picture's place, so off draws over the
 * label. ton and toff swap the on and off pictures and record the highlight in displayed. The
 * label comes from the language tables through labelOf, or from the key itself when locked; a null
 * either way shows empty with a trace line.
 */
#include "level/Button.h"

#include <cmath>
#include <limits>
#include <utility>

#include "app/AssetManager.h"
#include "app/Language.h"
#include "level/Centring.h"
#include "level/LabelFont.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Trace.h"
#include "platform/text/PxBitmapFont.h"
#include "platform/text/PxTextAlign.h"
#include "platform/text/PxTextField.h"

namespace {

constexpr double LABEL_X = 60.0;

std::shared_ptr<pf::display::Bitmap> picture(const std::string& path)
{
    return std::make_shared<pf::display::Bitmap>(AssetManager::getBitmapData(path), true);
}

// A null label is shown empty, with a line saying so.
std::string shown(pf::sys::NullableText text, const pf::sys::NullableText& key)
{
    if (text)
        return std::move(*text);
    pf::sys::trace("Button", __LINE__, "no text for the label " + key.value_or("null") + ", shown as empty");
    return "";
}

std::string labelOf(const pf::sys::NullableText& key)
{
    return shown(key ? Language::get(*key) : std::nullopt, key);
}

}  // namespace

std::int32_t buttonLabelY(double backHeight, std::int32_t fontHeight)
{
    // Centres the font on the background and rounds up, e.g. backHeight 50 and fontHeight 15 give
    // ceil(25 - 7.5) = 18.
    const double y = std::ceil(backHeight * 0.5 - fontHeight * 0.5);
    // A NaN fails both comparisons, so it throws just as an out-of-range value does, rather than
    // reaching the cast.
    if (!(y >= std::numeric_limits<std::int32_t>::min() && y <= std::numeric_limits<std::int32_t>::max()))
        throw pf::Failure("Button: label position out of range");
    return static_cast<std::int32_t>(y);
}

Button::Button(pf::sys::NullableText textKey, std::function<void()> onAction, bool locked)
    : action(std::move(onAction)), lockText(locked)
{
    back = addChild(picture("media/gfx/ui/button_back.png"));
    on = addChild(picture("media/gfx/ui/button_on.png"));
    on->setX(centredOn(back->width(), on->width()));
    on->setY(centredOn(back->height(), on->height()));
    on->setVisible(false);
    text_key = std::move(textKey);
    // back must already exist, because the label's y uses its height, and off is added afterwards
    // so that it draws over the label.
    Button::addLabel();
    off = picture("media/gfx/ui/button_off.png");
    off->setX(on->x());
    off->setY(on->y());
    addChild(off);
    off->setVisible(false);
}

void Button::addLabel()
{
    auto font = loadLabelFont();
    const std::int32_t fontHeight = font->getFontHeight();
    txt = addChild(std::make_shared<pf::text::PxTextField>(std::move(font)));
    txt->setColor(0xFFFFFF);
    txt->setUseTextColor(true);
    txt->setText(lockText ? shown(text_key, text_key) : labelOf(text_key));
    // The label spans the sprite's width at this point, with the fraction cut off.
    txt->setWidth(std::trunc(width()));
    txt->setAlignment(pf::text::PxTextAlign::LEFT);
    txt->setX(LABEL_X);
    txt->setY(buttonLabelY(back->height(), fontHeight));
}

void Button::refreshText(const pf::sys::NullableText& key)
{
    if (lockText)
        return;
    if (key)
        text_key = *key;
    txt->setText(labelOf(text_key));
}

void Button::toff()
{
    on->setVisible(false);
    off->setVisible(true);
    displayed = false;
}

void Button::ton()
{
    on->setVisible(true);
    off->setVisible(false);
    displayed = true;
}

void Button::update()
{
    txt->setAlpha(alpha());
}
