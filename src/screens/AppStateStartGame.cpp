#include "screens/AppStateStartGame.h"

#include "app/Key.h"
#include "app/Language.h"
#include "app/TextBox.h"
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
}
