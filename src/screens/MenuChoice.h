#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/sys/Text.h"
#include "screens/AppStateStartGame.h"

namespace pf::display {
class Bitmap;
}
class TextBox;

// One entry of the start-game row: its picture in a frame, its label below, and while it
// is selected the selection frame, the gray foot and an arrow bobbing above.
class AppStateStartGame::MenuChoice : public pf::display::Sprite
{
public:
    static constexpr double ARROW_REST_GAP = 3.0;
    static constexpr double ARROW_BOB_GAP = 15.0;
    static constexpr double ARROW_BOB_TIME = 0.3;
    static constexpr double LABEL_GAP = 20.0;

    States nextState;
    std::shared_ptr<TextBox> text;
    std::shared_ptr<pf::display::Bitmap> arrow;
    std::shared_ptr<pf::display::Bitmap> gray;
    std::shared_ptr<pf::display::Bitmap> picture;
    std::shared_ptr<pf::display::Bitmap> selected;
    std::shared_ptr<pf::display::Bitmap> front;

    // The label is the text of "play_" + pictureName followed by the suffix.
    MenuChoice(const std::string& pictureName, const States& state, const pf::sys::NullableText& suffix);

    virtual void unselect();
    virtual void select();

    // The arrow's y while the entry is not selected.
    double arrowRestY() const;
};
