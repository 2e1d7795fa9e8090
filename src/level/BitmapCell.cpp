/*
 * Builds a cell sprite from pictures stacked in order: the hidden selected background, the plain
 * or menu background, and an optional front picture centred on it. init and select swap which
 * background shows, and dispose takes all three off the sprite.
 */
#include "level/BitmapCell.h"

#include <string>

#include "app/Assets.h"
#include "level/Centring.h"
#include "platform/display/Bitmap.h"

namespace {

// The manifest answers null for a name it does not list; the bitmap then shows nothing.
std::shared_ptr<pf::display::Bitmap> picture(const std::string& id)
{
    return std::make_shared<pf::display::Bitmap>(BitmapCell::pictures != nullptr ? BitmapCell::pictures(id)
                                                                                 : Assets::getBitmapData(id));
}

}  // namespace

BitmapCell::BitmapCell(const pf::sys::NullableText& pic, bool menu)
{
    selected = addChild(picture("assets/cell_back_selected.png"));
    selected->setVisible(false);
    back = addChild(picture(menu ? "assets/cell_back_menu.png" : "assets/cell_back.png"));
    if (pic) {
        // The picture name fills in the asset id, e.g. red becomes assets/cell_red.png.
        front = picture("assets/cell_" + *pic + ".png");
        front->setX(centredOn(back->width(), front->width()));
        front->setY(centredOn(back->height(), front->height()));
        addChild(front);
    }
}

void BitmapCell::dispose()
{
    removeChild(back);
    removeChild(selected);
    removeChild(front);
}

void BitmapCell::init()
{
    back->setVisible(true);
    selected->setVisible(false);
}

void BitmapCell::select()
{
    back->setVisible(false);
    selected->setVisible(true);
}
