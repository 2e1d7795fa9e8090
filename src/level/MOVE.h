#pragma once

// Direction of a move; the playing screen names an automatic move with it.
enum class MOVE {
    MOVE_LEFT,
    MOVE_RIGHT,
    MOVE_UP,
    MOVE_DOWN,
};
