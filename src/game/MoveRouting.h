#pragma once

#include <cstdint>

#include "level/MOVE.h"

// What one key, pad button or pad direction does on the playing screen.
enum class GameInput {
    None,
    ExitMenu,    // open the escape menu
    PlayAction,  // activate the current cell
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
    HideText,   // dismiss the text shown
    SkipTexts,  // dismiss it and every text still to come in this run
    MenuPrevious,
    MenuNext,
    MenuAction,
};

// The states of the playing screen that take input; every other state ignores
// it.
enum class InputState { ChooseMove, WaitText, WaitExitMenu, Other };

// The shortcut actions a key code is bound to.
struct KeyBinding
{
    bool activate = false;
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    bool previous = false;
    bool next = false;
};

// The screen's flags that hold input back.
struct InputFlags
{
    bool playingAction = false;  // an activation is playing out
    bool timeUp = false;
};

// A key: the first matching row of the screen's key table decides. The volume
// keys are handled before it and are not part of it.
GameInput routeKey(InputState state, std::int32_t code, const KeyBinding& bound, InputFlags flags);
// A pad button (Joystick::XBOX_A or XBOX_B; any other does nothing).
GameInput routeButton(InputState state, std::int32_t id, InputFlags flags);
// A pad direction; it does not look at the activation flag.
GameInput routePad(InputState state, MOVE direction, InputFlags flags);

// The screen finishing an animation between two moments of play.
struct Interlude
{
    bool waiting = false;  // it waits on an animation (DoNothing, VoidState), no slide under way
    bool inSight = false;  // neither the curtain nor the white flash covers play
    bool timeUp = false;
};

// Whether input that ChooseMove would take as `input` is kept for the first frame of
// ChooseMove: a move or the activation, given while the screen waits with play in sight.
bool keptForPlay(GameInput input, Interlude now);

// The actions `code` is bound to in the shortcut registry as it is now:
// "activate", the actions of the four arrow keys (each with the player's own
// key for that direction), "previous" and "next".
KeyBinding keyBindingOf(std::int32_t code);

// The move of a direction input; only for MoveLeft .. MoveDown.
MOVE directionOf(GameInput input);
