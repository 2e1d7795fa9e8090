/*
 * Maps raw input on the playing screen to GameInput values by screen state. keyBindingOf reads the
 * shortcut registry into a KeyBinding, which routeKey tests together with the raw key code;
 * routeButton and routePad handle pad buttons and pad directions; keptForPlay decides whether
 * input given during an animation is kept for play; directionOf turns a move input back into its
 * MOVE. WAYS is the one table tying directions, inputs and key flags together, read by arrowMove,
 * padMove and directionOf.
 */
#include "game/MoveRouting.h"

#include "app/Joystick.h"
#include "app/Key.h"
#include "platform/sys/Failure.h"

namespace {

// Each direction: the input that moves that way and the key binding that asks for it, in the
// order a key bound to several of them is read.
struct Way
{
    MOVE direction;
    GameInput input;
    // Pointer to the KeyBinding flag this row tests.
    bool KeyBinding::*bound;
};
// Row order decides: a key bound to both left and up moves left.
constexpr Way WAYS[] = {{MOVE::MOVE_LEFT, GameInput::MoveLeft, &KeyBinding::left},
                        {MOVE::MOVE_RIGHT, GameInput::MoveRight, &KeyBinding::right},
                        {MOVE::MOVE_UP, GameInput::MoveUp, &KeyBinding::up},
                        {MOVE::MOVE_DOWN, GameInput::MoveDown, &KeyBinding::down}};

GameInput arrowMove(const KeyBinding& bound)
{
    for (const Way& way : WAYS)
        if (bound.*way.bound)
            return way.input;
    // A key bound to none of the four directions.
    return GameInput::None;
}

GameInput padMove(MOVE direction)
{
    for (const Way& way : WAYS)
        if (way.direction == direction)
            return way.input;
    // Reached only by a MOVE outside the four rows.
    return GameInput::None;
}

}  // namespace

GameInput routeKey(InputState state, std::int32_t code, const KeyBinding& bound, InputFlags flags)
{
    switch (state) {
    case InputState::ChooseMove:
        // While an activation plays out, ChooseMove ignores every key, Escape included.
        if (flags.playingAction)
            return GameInput::None;
        // Escape opens the menu even once time is up: the rows are tested in this
        // order.
        if (code == Key::ESCAPE)
            return GameInput::ExitMenu;
        if (flags.timeUp)
            return GameInput::None;
        // Activate is tested before the arrows, so a key bound to both activates.
        if (bound.activate)
            return GameInput::PlayAction;
        return arrowMove(bound);
    case InputState::WaitText:
        // Any activate or direction key hides the text; Escape is tested after, so a key that is
        // Escape and also bound to a direction hides rather than skips.
        if (bound.activate || arrowMove(bound) != GameInput::None)
            return GameInput::HideText;
        if (code == Key::ESCAPE)
            return GameInput::SkipTexts;
        return GameInput::None;
    case InputState::WaitExitMenu:
        // Previous is tested before next, so a key bound to both goes back.
        if (bound.previous)
            return GameInput::MenuPrevious;
        if (bound.next)
            return GameInput::MenuNext;
        if (bound.activate)
            return GameInput::MenuAction;
        return GameInput::None;
    case InputState::Other: break;
    }
    return GameInput::None;
}

GameInput routeButton(InputState state, std::int32_t id, InputFlags flags)
{
    // A is held back by timeUp in ChooseMove and WaitText but not in the menu; B looks at neither
    // flag, and no button looks at playingAction.
    if (id == Joystick::XBOX_A) {
        if (state == InputState::ChooseMove && !flags.timeUp)
            return GameInput::PlayAction;
        if (state == InputState::WaitText && !flags.timeUp)
            return GameInput::HideText;
        if (state == InputState::WaitExitMenu)
            return GameInput::MenuAction;
    } else if (id == Joystick::XBOX_B) {
        if (state == InputState::WaitText)
            return GameInput::SkipTexts;
        if (state == InputState::ChooseMove)
            return GameInput::ExitMenu;
    }
    return GameInput::None;
}

GameInput routePad(InputState state, MOVE direction, InputFlags flags)
{
    if (state == InputState::ChooseMove && !flags.timeUp)
        return padMove(direction);
    if (state == InputState::WaitExitMenu)
        return direction == MOVE::MOVE_DOWN || direction == MOVE::MOVE_RIGHT ? GameInput::MenuNext
                                                                             : GameInput::MenuPrevious;
    return GameInput::None;
}

bool keptForPlay(GameInput input, Interlude now)
{
    // Input is kept only while all three hold, and then only moves and the activation; ExitMenu
    // and the text and menu inputs are dropped.
    if (!now.waiting || !now.inSight || now.timeUp)
        return false;
    switch (input) {
    case GameInput::PlayAction:
    case GameInput::MoveLeft:
    case GameInput::MoveRight:
    case GameInput::MoveUp:
    case GameInput::MoveDown: return true;
    default: return false;
    }
}

KeyBinding keyBindingOf(std::int32_t code)
{
    KeyBinding bound;
    // Activate, previous and next are looked up by action name; the four directions by the names
    // of the arrow keys.
    bound.activate = Key::is("activate", code);
    bound.left = Key::is(Key::nameOfKey(Key::LEFT), code);
    bound.right = Key::is(Key::nameOfKey(Key::RIGHT), code);
    bound.up = Key::is(Key::nameOfKey(Key::UP), code);
    bound.down = Key::is(Key::nameOfKey(Key::DOWN), code);
    bound.previous = Key::is("previous", code);
    bound.next = Key::is("next", code);
    return bound;
}

MOVE directionOf(GameInput input)
{
    for (const Way& way : WAYS)
        if (way.input == input)
            return way.direction;
    // Any other input, None or MenuNext for example, throws instead of yielding a default move.
    throw pf::Failure("directionOf: not a move");
}
