#include "screens/AppStateInit.h"

#include <string>

#include "app/AssetManager.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "platform/display/KeyboardEvent.h"
#include "screens/AppStateStartGame.h"

std::shared_ptr<AppState> AppStateInit::create(App& app)
{
    return make<AppStateInit>(app);
}

void AppStateInit::init()
{
    mloading = std::make_shared<TextBox>("assets/fonts/ubuntip.fnt", "assets/fonts/ubuntip_0.png");
    mloading->write(Language::get("loading"), static_cast<double>(static_cast<std::int32_t>(app.centerY) + 40));
    addChild(mloading);
    loading = std::make_shared<TextBox>("assets/fonts/ubuntu_big.fnt", "assets/fonts/ubuntu_big_0.png");
    loading->write(std::string("Ombrelune"));
    addChild(loading);
    state = States::FirstFrame;
}

void AppStateInit::update()
{
    switch (state) {
    case States::FirstFrame:
        state = States::Init;
        break;
    case States::Init:
        state = States::Next;
        AssetManager::load(std::string(FIRST_PACK));
        loadBackground();
        // The texts stay above the paper.
        addChild(loading);
        addChild(mloading);
        break;
    case States::Next:
        if (abort) {
            state = States::DoNothing;
            app.quit();
        } else if (nextPack < PACKS.size()) {
            AssetManager::load(std::string(PACKS[nextPack++]));
        } else {
            finishLoading();
            state = States::End;
        }
        break;
    case States::End:
        state = States::DoNothing;
        app.setState(AppStateStartGame::create);
        break;
    case States::DoNothing:
        break;
    }
}

void AppStateInit::finishLoading()
{
    const SaveSettings& settings = Save::slot().settings;
    Sound::init(settings.vol_music, settings.vol_sound, settings.mute);
    updateKeys();
    if (App::HD && !settings.hd)
        App::HD = false;
    App::loaded = true;
}

void AppStateInit::onKeyDown(pf::display::KeyboardEvent& event)
{
    if (event.keyCode == Key::ESCAPE)
        abort = true;
}
