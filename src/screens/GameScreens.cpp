#include "screens/GameScreens.h"

#include "game/AppStateGame.h"
#include "screens/AppStateChooseLanguage.h"
#include "screens/AppStateInit.h"
#include "screens/AppStateStartGame.h"
#include "screens/AppStateTitle.h"

Screens gameScreens()
{
    Screens screens;
    screens.init = AppStateInit::create;
    screens.chooseLanguage = AppStateChooseLanguage::create;
    screens.title = AppStateTitle::create;
    screens.startGame = AppStateStartGame::create;
    screens.game = AppStateGame::create;
    return screens;
}
