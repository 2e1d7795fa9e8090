// Operations of the playing screen that are not built yet, one block per file that will
// hold them. Each block moves out whole into its own file when that file is written.

#include "app/Screens.h"
#include "game/AppStateGame.h"
#include "level/Cell.h"

// ---- AppStateGameMoves.cpp: input, moves and the current mask --------------------------

void AppStateGame::onButton(std::int32_t) {}
void AppStateGame::onDown() {}
void AppStateGame::onUp() {}
void AppStateGame::onRight() {}
void AppStateGame::onLeft() {}
void AppStateGame::onMouseUp(pf::display::MouseEvent&) {}
void AppStateGame::onKeyDown(pf::display::KeyboardEvent&) {}
void AppStateGame::updateCurrentFlame(double, double) {}
void AppStateGame::removeCurrentFlame() {}
void AppStateGame::activateFlame(double, double, const std::string&) {}
void AppStateGame::drawCell(std::optional<double>, std::optional<double>, bool) {}
void AppStateGame::cleanup() {}
void AppStateGame::moveMask(double, double, double, double, OldMaskState) {}
void AppStateGame::showBlock(const std::shared_ptr<pf::tiles::TileSprite>&) {}
void AppStateGame::moveRight(std::int32_t) {}
void AppStateGame::moveLeft(std::int32_t) {}
void AppStateGame::moveUp(std::int32_t) {}
void AppStateGame::moveDown(std::int32_t) {}
void AppStateGame::move(std::int32_t, double, double, double, double) {}
std::shared_ptr<Cell> AppStateGame::getRandomCell()
{
    return nullptr;
}
void AppStateGame::getNextCell(std::int32_t) {}
void AppStateGame::handle(const WaitIron&) {}

// ---- AppStateGameIndicators.cpp: objective panel and exit indicators -------------------

void AppStateGame::updateSmallMap(bool) {}

// ---- AppStateGameOpening.cpp: level opening sequence -----------------------------------

AppStateGame::States AppStateGame::getStartState()
{
    return DoNothing{};
}
void AppStateGame::setStartState() {}
void AppStateGame::handle(const ShowFace&) {}
void AppStateGame::handle(const NewMaskIntro&) {}
void AppStateGame::handle(const LevelNumber&) {}
void AppStateGame::handle(const RemoveCurtain&) {}
void AppStateGame::handle(const Start&) {}
