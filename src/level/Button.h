#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/sys/Text.h"

namespace pf::display {
class Bitmap;
}
namespace pf::text {
class PxTextField;
}

// One entry of a menu: a background, an on or an off picture and a label, which is the
// language text of `text_key`, or `text_key` itself when the text is locked.
class Button : public pf::display::Sprite
{
public:
    std::function<void()> action;
    // True while the entry is the highlighted one.
    bool displayed = false;
    bool lockText;
    // A null key (or locked text) shows an empty label.
    pf::sys::NullableText text_key;
    std::shared_ptr<pf::text::PxTextField> txt;
    // Drawn over the label.
    std::shared_ptr<pf::display::Bitmap> off;
    std::shared_ptr<pf::display::Bitmap> on;
    std::shared_ptr<pf::display::Bitmap> back;

    // Shows only its background and label until ton or toff.
    Button(pf::sys::NullableText textKey, std::function<void()> action, bool lockText);

    virtual void addLabel();
    // Relabels from the language tables, with `key` as the new key when given; a locked
    // label never changes.
    virtual void refreshText(const pf::sys::NullableText& key = std::nullopt);
    virtual void toff();
    virtual void ton();
    // The label draws with an alpha of its own: it takes the button's.
    virtual void update();
};

// The label's y on a background `backHeight` high, in a font `fontHeight` high.
std::int32_t buttonLabelY(double backHeight, std::int32_t fontHeight);
