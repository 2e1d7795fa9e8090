// The white flash of the playing screen: it hides the mask changing cell (a teleport, the
// return to the start, the win, an ejection) and lifts on the new one.

#include "game/AppStateGame.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/Actuate.h"

namespace {

constexpr double FLASH_IN_SECONDS = 0.9;

}  // namespace

void AppStateGame::handle(const BlankFlash& s)
{
    state = DoNothing{};
    pf::tween::Actuate::tween(blank, FLASH_IN_SECONDS, {{"alpha", 1.0}})
        .ease(pf::tween::Quad::easeIn)
        .onComplete([this, callback = s.callback] {
            // Once time is up the time-out owns the screen: nothing is drawn again.
            if (!timeUp && callback)
                callback();
        });
}

AppStateGame::States AppStateGame::flashToCurrentCell(double liftSeconds)
{
    return BlankFlash{[this, liftSeconds] {
        removeCurrentFlame();
        drawCell();
        updateSmallMap();
        pf::tween::Actuate::tween(blank, liftSeconds, {{"alpha", 0.0}})
            .delay(FLASH_OUT_DELAY)
            .ease(pf::tween::Quad::easeOut)
            .onComplete([this] { continueWith(ChooseMove{}); });
    }};
}
