/*
 * Starts the timer from `time` in init, then requests `nextState` once it runs out; `done` blocks
 * a second request on later frames.
 */
#include "app/AppStateInter.h"

#include "app/Elapsed.h"

std::shared_ptr<AppState> AppStateInter::create(App& app)
{
    return make<AppStateInter>(app);
}

void AppStateInter::init()
{
    Elapsed::start(time);
}

void AppStateInter::update()
{
    if (done)
        return;
    if (Elapsed::done()) {
        app.setState(nextState);
        done = true;
    }
}

void AppStateInter::resetState()
{
    time = 0.0;
    nextState = nullptr;
}
