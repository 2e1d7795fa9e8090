// Operations of the playing screen that are not built yet, one block per file that will
// hold them. Each block moves out whole into its own file when that file is written.

#include "app/Screens.h"
#include "game/AppStateGame.h"
#include "level/Cell.h"

// ---- AppStateGameArrival.cpp: arrival rules --------------------------------------------

void AppStateGame::arrive() {}
void AppStateGame::gatherRule(Cell&) {}
void AppStateGame::handle(const BackToStart&) {}
void AppStateGame::handle(const AutoMove&) {}

// ---- AppStateGameActivation.cpp: pairs, teleports and gathering ------------------------

void AppStateGame::activateCell() {}
void AppStateGame::playAction() {}
void AppStateGame::handle(const FlameUp&) {}
void AppStateGame::handle(const Teleport&) {}
void AppStateGame::handle(const BlankFlash&) {}
void AppStateGame::handle(const Gather&) {}
void AppStateGame::handle(const StartGather&) {}

// ---- AppStateGameOutcome.cpp: win, time-out, ejection ----------------------------------

void AppStateGame::handle(const Win&) {}
// Until the time-out sequence exists, a time-out hands over to the start-game menu.
void AppStateGame::handle(const TimeUp&)
{
    launchedTimeUp = true;
    state = EndGame{Screens::get().startGame};
}
void AppStateGame::handle(const EndTimeUp&) {}
void AppStateGame::handle(const Eject&) {}

// ---- AppStateGameEscape.cpp: escape menu -----------------------------------------------

void AppStateGame::handle(const ExitMenu&) {}
void AppStateGame::handle(const ResumeGame&) {}
void AppStateGame::handle(const AbandonGame&) {}
void AppStateGame::handle(const ExitApp&) {}
