/*
 * Builds one start-game entry from four stacked pictures, a label and an arrow, each placed
 * against the sprite's size at that moment. select shows the selection parts and starts the arrow
 * bobbing. unselect hides them, stops the tween and puts the arrow back at rest.
 */
#include "screens/MenuChoice.h"

#include "app/App.h"
#include "app/AssetManager.h"
#include "app/Language.h"
#include "app/TextBox.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/Actuate.h"

namespace {

std::shared_ptr<pf::display::Bitmap> menuPicture(const std::string& name)
{
    // For "front" with App::HD set, the path is media/gfx/ui/gamemenu_front_hd.png.
    const std::string path = "media/gfx/ui/gamemenu_" + name + (App::HD ? "_hd" : "") + ".png";
    return std::make_shared<pf::display::Bitmap>(AssetManager::getBitmapData(path), true);
}

}  // namespace

AppStateStartGame::MenuChoice::MenuChoice(const std::string& pictureName, const States& state,
                                          const pf::sys::NullableText& suffix)
    : nextState(state)
{
    front = menuPicture("front");
    picture = menuPicture(pictureName);
    gray = menuPicture("gray");
    selected = menuPicture("selected");
    addChild(front);
    addChild(picture);
    addChild(gray);
    addChild(selected);
    // From bottom to top: selection frame, picture, gray foot, frame.
    swapChildren(front, selected);

    // Positions use the sprite's width() and height() as they stand with the four pictures only,
    // before the label and arrow are added.
    selected->setX(width() * 0.5 - selected->width() * 0.5);
    selected->setY(height() * 0.5 - selected->height() * 0.5);
    selected->setVisible(false);
    picture->setX(width() * 0.5 - picture->width() * 0.5);
    picture->setY(height() * 0.5 - picture->height() * 0.5);
    gray->setX(width() * 0.5 - gray->width() * 0.5);
    // The gray foot's bottom edge lines up with the selection frame's bottom edge.
    gray->setY(selected->y() + selected->height() - gray->height());

    text = std::make_shared<TextBox>("assets/fonts/ubuntip.fnt", "assets/fonts/ubuntip_0.png");
    // The label starts LABEL_GAP below the pictures and gets the sprite's width, truncated to an
    // integer.
    text->write(entryLabel(Language::get("play_" + pictureName), suffix), height() + LABEL_GAP,
                static_cast<std::int32_t>(width()));
    text->setVisible(true);
    addChild(text);

    arrow = menuPicture("arrow");
    arrow->setX(width() * 0.5 - arrow->width() * 0.5);
    arrow->setY(arrowRestY());
    arrow->setVisible(false);
    addChild(arrow);
}

double AppStateStartGame::MenuChoice::arrowRestY() const
{
    // Rest is ARROW_REST_GAP (3) above the selection frame and the bob target is 15 above it, so
    // the arrow travels 12.
    return selected->y() - arrow->height() - ARROW_REST_GAP;
}

void AppStateStartGame::MenuChoice::select()
{
    selected->setVisible(true);
    gray->setVisible(true);
    arrow->setVisible(true);
    // Repeats reflected, so the arrow swings between rest and the bob height every 0.3 s until
    // unselect stops it.
    pf::tween::Actuate::tween(arrow, ARROW_BOB_TIME, {{"y", selected->y() - arrow->height() - ARROW_BOB_GAP}})
        .ease(pf::tween::Quad::easeOut)
        .repeat()
        .reflect();
}

void AppStateStartGame::MenuChoice::unselect()
{
    selected->setVisible(false);
    gray->setVisible(false);
    arrow->setVisible(false);
    // Stopping first keeps a running tween from overwriting the rest position set next.
    pf::tween::Actuate::stop(arrow);
    arrow->setY(arrowRestY());
}
