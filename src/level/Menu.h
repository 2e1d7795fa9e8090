#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/sys/Text.h"

class Button;

// A vertical list of buttons with a cursor. Screens add the entries, place the list, fade
// it in, pass the player's keys on and fade it out.
class Menu : public pf::display::Sprite
{
public:
    // The highlighted entry; null until the first show, and again after dispose.
    std::shared_ptr<Button> curButton;
    std::int32_t button_index = 0;
    std::vector<std::shared_ptr<Button>> buttons;

    Menu() = default;

    // The cursor moves one entry down or up, round the ends, and the menu sound plays.
    // Nothing happens on an empty menu or before the first show.
    virtual void next();
    virtual void previous();
    virtual void refreshTexts();
    // Fades the entries out over 1 s; the cursor stays.
    virtual void hide(std::function<void()> callback);
    // Puts the cursor on the first entry and fades the entries in over 0.5 s.
    virtual void show(std::function<void()> callback);
    // Runs the highlighted entry's action; nothing without a highlighted entry.
    virtual void action();
    virtual void setPosition(double x, double y);
    // The new entry starts invisible; `selected` only chooses its picture.
    virtual void addEntry(const pf::sys::NullableText& textKey, std::function<void()> action, bool selected = false,
                          bool lockText = false);
    // Removes every entry and forgets the cursor.
    virtual void dispose();

private:
    void moveCursor(std::int32_t by);
    void fade(double from, double to, double seconds, std::function<void()> callback);
};

// The y of entry `index` (from 0) of a list starting at `y`, entries `buttonHeight` high, 5 apart.
double menuEntryY(double y, double buttonHeight, std::int32_t index);
// A cursor index past either end of `count` entries comes round to the other end.
std::int32_t menuWrap(std::int32_t index, std::int32_t count);
