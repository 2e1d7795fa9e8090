// The escape menu of the playing screen: the level waits behind the black curtain with its
// countdown still, until the player resumes, leaves the level or quits.

#include "app/Curtain.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "game/OutcomeRules.h"
#include "level/Menu.h"
#include "platform/display/Bitmap.h"

namespace {

constexpr double CURTAIN_SECONDS = 0.3;
constexpr double LEAVE_MUSIC_SECONDS = 0.5;

}  // namespace

void AppStateGame::openExitMenu()
{
    // The countdown stops and any pending pause is dropped, so nothing counts while the menu is
    // up.
    state = ExitMenu{};
    timer->stop();
    timer->dropPause();
    // Keys stay locked until the menu has finished showing.
    keypressed = true;
}

void AppStateGame::handle(const ExitMenu&)
{
    state = DoNothing{};
    // The curtain closes over 0.3 s. Then the menu shows, and its callback enters WaitExitMenu and
    // unlocks keys.
    Curtain::fade(hide, 1.0, CURTAIN_SECONDS, pf::tween::Quad::easeIn).onComplete([this] {
        escapeMenu->show([this] {
            state = WaitExitMenu{};
            keypressed = false;
        });
    });
}

// Nothing to do while waiting; menu keys reach escapeMenu through apply.
void AppStateGame::handle(const WaitExitMenu&) {}

void AppStateGame::handle(const ResumeGame&)
{
    state = DoNothing{};
    // The menu hides, then the curtain lifts, and only after that do moves and the countdown come
    // back.
    escapeMenu->hide([this] {
        Curtain::fade(hide, 0.0, CURTAIN_SECONDS, pf::tween::Quad::easeIn).onComplete([this] {
            state = ChooseMove{};
            timer->resume();
        });
    });
}

void AppStateGame::handle(const AbandonGame&)
{
    state = DoNothing{};
    Sound::fadeOutTheme(true, LEAVE_MUSIC_SECONDS);
    escapeMenu->hide([this] {
        // Leaving a replay clears the replay flag and levelIdx before the next screen is chosen.
        if (replay) {
            replay = false;
            levelIdx = -1;
        }
        next(abandonScreen(Save::maskGalleryEnabled()));
    });
}

void AppStateGame::handle(const ExitApp&)
{
    state = DoNothing{};
    Sound::fadeOutTheme(true);
    escapeMenu->hide([this] {
        // The screen is disposed before the app quits.
        dispose();
        app.quit();
    });
}
