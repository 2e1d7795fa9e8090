#pragma once

#include "app/App.h"

// The screen classes that a lower screen switches to, handed down once by the
// entry. Screens live in folders above the ones that switch to them (the error
// screen returns to the start-game menu, the playing screen ends in the
// front-end screens), so a lower screen names a higher one through this table
// instead of including it. The error and transition screens sit in src/app
// beside their callers and are named directly.
struct Screens
{
    ScreenClass init = nullptr;
    ScreenClass chooseLanguage = nullptr;
    ScreenClass title = nullptr;
    ScreenClass startGame = nullptr;
    ScreenClass replay = nullptr;
    ScreenClass gallery = nullptr;
    ScreenClass credits = nullptr;
    ScreenClass winGame = nullptr;
    ScreenClass game = nullptr;

    // The table in use; empty until the entry (or a test) fills it.
    static inline Screens* table = nullptr;

    // The table in use, or a failure when no entry filled it.
    static const Screens& get();
    static void use(const Screens& screens);
    static void resetState();
};
