/*
 * Fills a Screens table with the create function of each screen class of the game, one slot per
 * screen, and returns it by value.
 */
#include "screens/GameScreens.h"

#include "game/AppStateGame.h"
#include "screens/AppStateChooseLanguage.h"
#include "screens/AppStateCredits.h"
#include "screens/AppStateGallery.h"
#include "screens/AppStateInit.h"
#include "screens/AppStateReplay.h"
#include "screens/AppStateStartGame.h"
#include "screens/AppStateTitle.h"
#include "screens/AppStateWinGame.h"

Screens gameScreens()
{
    Screens screens;
    screens.init = AppStateInit::create;
    screens.chooseLanguage = AppStateChooseLanguage::create;
    screens.title = AppStateTitle::create;
    screens.startGame = AppStateStartGame::create;
    screens.replay = AppStateReplay::create;
    screens.gallery = AppStateGallery::create;
    screens.credits = AppStateCredits::create;
    screens.winGame = AppStateWinGame::create;
    screens.game = AppStateGame::create;
    return screens;
}
