#include "screens/GameScreens.h"

#include "screens/AppStateInit.h"
#include "screens/AppStateStartGame.h"

Screens gameScreens()
{
    Screens screens;
    screens.init = AppStateInit::create;
    screens.startGame = AppStateStartGame::create;
    return screens;
}
