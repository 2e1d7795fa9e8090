#pragma once

#include "app/AppState.h"

// The transition screen of AppState::next: waits a moment, then requests the next screen.
class AppStateInter : public AppState
{
public:
    static constexpr double WAIT = 0.1;

    // Set by AppState::next before the screen is requested.
    static inline double time = 0.0;
    static inline ScreenClass nextState = nullptr;

    bool done = false;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void init() override;
    void update() override;

    // Back to the values the program starts with (for test fixtures).
    static void resetState();
};
