/*
 * Keeps a vertical list of buttons and a cursor index over them. moveCursor wraps the index with
 * menuWrap, highlights only the new current button and plays the menu sound. show puts the cursor
 * on the first entry and fades in, and hide fades out. Both go through fade, which tweens the
 * alpha of a throwaway child sprite and copies that alpha into every button on each tween step.
 * Entries are added invisible, so a menu is seen only once show has run.
 */
#include "level/Menu.h"

#include <utility>

#include "app/Sound.h"
#include "level/Button.h"
#include "platform/sys/Failure.h"
#include "platform/tween/Actuate.h"

namespace {

constexpr double ENTRY_GAP = 5.0;
constexpr double SHOW_SECONDS = 0.5;
constexpr double HIDE_SECONDS = 1.0;

}  // namespace

double menuEntryY(double y, double buttonHeight, std::int32_t index)
{
    // Entries are stacked one button height plus the 5 gap apart: with y 100, height 40 and index
    // 2 the entry sits at 45 * 2 + 100 = 190.
    return (buttonHeight + ENTRY_GAP) * index + y;
}

std::int32_t menuWrap(std::int32_t index, std::int32_t count)
{
    // Wraps only one step past either end, which is all next and previous ask for: with count 3,
    // index 3 becomes 0 and index -1 becomes 2.
    if (index > count - 1)
        return 0;
    if (index < 0)
        return count - 1;
    return index;
}

void Menu::next()
{
    moveCursor(1);
}

void Menu::previous()
{
    moveCursor(-1);
}

void Menu::moveCursor(std::int32_t by)
{
    // The null check is what makes next and previous do nothing before show has set a cursor.
    if (buttons.empty() || !curButton)
        return;
    button_index = menuWrap(button_index + by, static_cast<std::int32_t>(buttons.size()));
    curButton = buttons[static_cast<std::size_t>(button_index)];
    // Every button is switched off first, so only the new cursor entry stays highlighted.
    for (const auto& button : buttons)
        button->toff();
    curButton->ton();
    Sound::menu();
}

void Menu::refreshTexts()
{
    for (const auto& button : buttons)
        button->refreshText();
}

void Menu::hide(std::function<void()> callback)
{
    fade(1.0, 0.0, HIDE_SECONDS, std::move(callback));
}

void Menu::show(std::function<void()> callback)
{
    for (const auto& button : buttons)
        button->toff();
    button_index = 0;
    curButton = buttons.empty() ? nullptr : buttons.front();
    if (curButton)
        curButton->ton();
    fade(0.0, 1.0, SHOW_SECONDS, std::move(callback));
}

void Menu::fade(double from, double to, double seconds, std::function<void()> callback)
{
    // The sprite only carries the tweened alpha; the buttons never read their own alpha from it
    // directly.
    auto fader = addChild(std::make_shared<pf::display::Sprite>());
    fader->setAlpha(from);
    // The menu alone holds the fader, so the tween's callbacks run only while the menu lives.
    const std::weak_ptr<pf::display::Sprite> faded = fader;
    pf::tween::Actuate::tween(fader, seconds, {{"alpha", to}})
        .onUpdate([this, faded] {
            const auto alpha = faded.lock();
            if (!alpha)
                return;
            for (const auto& button : buttons) {
                // Each tween step copies the fader's alpha into each button and redraws it, so the
                // entries fade together.
                button->setAlpha(alpha->alpha());
                button->update();
            }
        })
        .onComplete([this, faded, done = std::move(callback)] {
            // The fader is removed before the callback, so a callback that starts another fade
            // finds no leftover sprite.
            removeChild(faded.lock());
            if (done)
                done();
        });
}

void Menu::action()
{
    if (!curButton)
        return;
    // An entry without an action is an error, reported with its text key or "null" when it has
    // none.
    if (!curButton->action)
        throw pf::Failure("Menu: the entry " + curButton->text_key.value_or("null") + " has no action");
    curButton->action();
}

void Menu::setPosition(double x, double y)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setX(x);
        // Each entry is placed by its own height, so the spacing assumes entries of equal height.
        buttons[i]->setY(menuEntryY(y, buttons[i]->height(), static_cast<std::int32_t>(i)));
    }
}

void Menu::addEntry(const pf::sys::NullableText& textKey, std::function<void()> onAction, bool selected, bool lockText)
{
    auto button = std::make_shared<Button>(textKey, std::move(onAction), lockText);
    if (selected)
        button->ton();
    else
        button->toff();
    // Alpha 0 keeps a new entry unseen until show fades it in.
    button->setAlpha(0.0);
    button->update();
    addChild(button);
    buttons.push_back(std::move(button));
}

void Menu::dispose()
{
    for (const auto& button : buttons)
        removeChild(button);
    // With no buttons and a null cursor, next, previous and action do nothing until entries are
    // added and show runs again.
    buttons = {};
    curButton = nullptr;
    button_index = 0;
}
