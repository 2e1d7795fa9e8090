#include "screens/GameScreens.h"

#include "game/AppStateGame.h"
#include "screens/AppStateInit.h"
#include "screens/AppStateStartGame.h"

Screens gameScreens()
{
    Screens screens;
    screens.init = AppStateInit::create;
    screens.startGame = AppStateStartGame::create;
    screens.game = AppStateGame::create;
    return screens;
}
