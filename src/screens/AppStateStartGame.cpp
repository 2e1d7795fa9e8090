#include "screens/AppStateStartGame.h"

#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Screens.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "level/Chapter.h"
#include "platform/display/KeyboardEvent.h"

std::shared_ptr<AppState> AppStateStartGame::create(App& app)
{
    return make<AppStateStartGame>(app);
}

void AppStateStartGame::init()
{
    title = std::make_shared<TextBox>("assets/fonts/ubuntu_big.fnt", "assets/fonts/ubuntu_big_0.png");
    title->write(Language::get("play_choice"));
    addChild(title);
}

void AppStateStartGame::onKeyDown(pf::display::KeyboardEvent& event)
{
    AppState::onKeyDown(event);
    if (event.keyCode == Key::ESCAPE)
        app.quit();
    else if (event.keyCode == Key::ENTER)
        playQuest();
}

void AppStateStartGame::onButton(std::int32_t id)
{
    AppState::onButton(id);
    if (id == Joystick::XBOX_A)
        playQuest();
}

void AppStateStartGame::playQuest()
{
    Chapter::use("chapters");
    AppStateGame::playRainbow = false;
    AppStateGame::replay = false;
    AppStateGame::levelIdx = -1;
    next(Screens::get().game);
}
