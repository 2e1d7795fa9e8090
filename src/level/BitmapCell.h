#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/sys/Text.h"

namespace pf::display {
class Bitmap;
class BitmapData;
}  // namespace pf::display

// One cell as a stack of pictures: the selected background, the background and the
// cell's own picture centred on it. Looks unselected when made.
class BitmapCell : public pf::display::Sprite
{
public:
    // Null when made without a picture name.
    std::shared_ptr<pf::display::Bitmap> front;
    std::shared_ptr<pf::display::Bitmap> selected;
    std::shared_ptr<pf::display::Bitmap> back;

    // Where the pictures come from by asset id: the asset manifest unless a test hands in
    // its own (the manifest lists none of the cell pictures).
    using PictureSource = std::shared_ptr<pf::display::BitmapData> (*)(const std::string& id);
    static inline PictureSource pictures = nullptr;

    // `menu` picks the menu variant of the background.
    explicit BitmapCell(const pf::sys::NullableText& pic, bool menu = false);

    virtual void dispose();
    // The unselected look.
    virtual void init();
    virtual void select();
};
