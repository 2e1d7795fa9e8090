/*
 * Base of every screen: owns a sprite layer on the application object, counts input to switch
 * between pad and keyboard mode, and offers helpers for key bindings, volume, assets and the paper
 * background. begin builds the layer and runs init under the screen's owner tag, keeping a failing
 * init in initError instead of throwing it. Tweens and stage listeners started under that tag are
 * removed by stopOwned, which both dispose and the destructor call. next goes through the
 * AppStateInter screen, handing it the target class and a wait.
 */
#include "app/AppState.h"

#include "app/AppStateInter.h"
#include "app/AssetManager.h"
#include "app/Key.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "platform/display/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/sys/ByteArray.h"
#include "platform/tiles/SparrowTilesheet.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"
#include "platform/tween/Actuate.h"

namespace {

// One char per byte of the array's content.
std::string textOf(const pf::sys::ByteArray& bytes)
{
    const auto content = bytes.content();
    return std::string(content.begin(), content.end());
}

}  // namespace

AppState::AppState(App& application) : app(application) {}

AppState::~AppState()
{
    // Stops what the screen owns even when it was never disposed.
    stopOwned();
}

void AppState::begin()
{
    layer = std::make_shared<pf::display::Sprite>();
    app.addChild(layer);
    // Both input counters start again with each screen.
    gamepadIndex = 0;
    keyboardIndex = 0;
    try {
        const pf::tween::Actuate::OwnerScope scope(tag());
        // Tweens and listeners that init starts are owned by this screen.
        init();
    } catch (...) {
        initError = std::current_exception();
        return;  // the screen stays, without what init did not make
    }
    initDone = true;
    // Without App::loaded there is no background; the screen counts as built all the same.
    if (!App::loaded)
        return;
    try {
        loadBackground();
    } catch (...) {
        // A failed background takes the layer off the app and stops what the screen owns before
        // rethrowing; initDone stays true.
        app.removeChild(layer);
        stopOwned();
        throw;
    }
}

void AppState::stopOwned()
{
    pf::tween::Actuate::stopOwnedBy(tag());
    // Without a stage only the tweens are stopped.
    if (pf::display::Stage* stage = pf::display::Lib::stage())
        stage->removeEventListeners(tag());
}

void AppState::useJoystick()
{
    // In pad mode further pad input is not counted.
    if (App::USING_JOYSTICK)
        return;
    // The PAD_EVENTS_TO_SWITCH-th pad input counted since begin or the last switch turns pad mode
    // on and restarts the count.
    if (++gamepadIndex >= PAD_EVENTS_TO_SWITCH) {
        App::USING_JOYSTICK = true;
        gamepadIndex = 0;
    }
}

void AppState::onButton(std::int32_t)
{
    useJoystick();
}

void AppState::onDown()
{
    useJoystick();
}

void AppState::onUp()
{
    useJoystick();
}

void AppState::onRight()
{
    useJoystick();
}

void AppState::onLeft()
{
    useJoystick();
}

void AppState::onMouseUp(pf::display::MouseEvent&) {}

void AppState::onMouseDown(pf::display::MouseEvent&) {}

void AppState::onMouseMove(pf::display::MouseEvent&) {}

void AppState::onKeyUp(pf::display::KeyboardEvent&) {}

void AppState::onKeyDown(pf::display::KeyboardEvent&)
{
    // Key presses are counted even in keyboard mode, the count restarting after each
    // KEYS_TO_SWITCH presses.
    if (++keyboardIndex >= KEYS_TO_SWITCH) {
        App::USING_JOYSTICK = false;
        keyboardIndex = 0;
    }
}

void AppState::onResize(pf::display::Event&) {}

void AppState::dispose()
{
    app.removeChild(layer);
    stopOwned();
}

void AppState::update() {}

void AppState::init() {}

void AppState::next(ScreenClass screenClass)
{
    // The wait and the target are left in the intermediate screen's static fields before it is
    // requested.
    AppStateInter::time = AppStateInter::WAIT;
    AppStateInter::nextState = screenClass;
    app.setState(AppStateInter::create);
}

std::shared_ptr<pf::sys::ByteArray> AppState::getBitmapData(const std::string& name)
{
    return AssetManager::get("media/gfx/" + name);
}

void AppState::updateKeys()
{
    // The saved settings supply the player's own arrow keys.
    const SaveSettings& settings = Save::slot().settings;
    const struct
    {
        std::int32_t code;
        std::int32_t own;
    } arrows[] = {
        {Key::UP, settings.key_up},
        {Key::DOWN, settings.key_down},
        {Key::LEFT, settings.key_left},
        {Key::RIGHT, settings.key_right},
    };
    // Each arrow action is reset, then bound to both its fixed key and the player's key, so a
    // changed setting leaves no old key bound.
    for (const auto& arrow : arrows) {
        const std::string action = Key::nameOfKey(arrow.code);
        Key::reset(action);
        Key::registerShortcut(action, arrow.code);
        Key::registerShortcut(action, arrow.own);
    }
    Key::reset("next");
    // These take the arrow actions by name, after the loop has bound them.
    Key::registerShortcuts("next", Key::nameOfKey(Key::RIGHT));
    Key::registerShortcuts("next", Key::nameOfKey(Key::DOWN));
    Key::reset("previous");
    Key::registerShortcuts("previous", Key::nameOfKey(Key::LEFT));
    Key::registerShortcuts("previous", Key::nameOfKey(Key::UP));
    Key::reset("activate");
    Key::registerShortcut("activate", Key::SPACE);
    Key::registerShortcut("activate", Key::ENTER);
    Key::reset("skipIntro");
    // Skipping the intro takes the activate keys plus Escape.
    Key::registerShortcuts("skipIntro", "activate");
    Key::registerShortcut("skipIntro", Key::ESCAPE);
}

void AppState::soundUp()
{
    Sound::up();
    SaveSettings& settings = Save::slot().settings;
    // The volumes Sound settles on are copied into the settings and saved at once.
    settings.vol_music = Sound::currentMusicVolume;
    settings.vol_sound = Sound::currentSoundVolume;
    Save::saveSettings();
}

void AppState::soundDown()
{
    Sound::down();
    SaveSettings& settings = Save::slot().settings;
    settings.vol_music = Sound::currentMusicVolume;
    settings.vol_sound = Sound::currentSoundVolume;
    Save::saveSettings();
}

std::shared_ptr<pf::display::Sprite> AppState::getParticlesystem(const std::string& path)
{
    // The particle description goes to the engine as text.
    if (emitterMaker == nullptr)
        throw pf::Failure("Particles: no particle engine");
    return emitterMaker(textOf(*AssetManager::get(path)));
}

void AppState::removeChild(const std::shared_ptr<pf::display::DisplayObject>& child)
{
    layer->removeChild(child);
}

void AppState::addChild(const std::shared_ptr<pf::display::DisplayObject>& child)
{
    layer->addChild(child);
}

void AppState::loadBackground()
{
    auto sheet = std::make_shared<const pf::tiles::SparrowTilesheet>(
        AssetManager::getBitmapData("media/gfx/sprites/misc/texture.png"),
        textOf(*AssetManager::get("media/gfx/sprites/misc/texture.xml")));
    pf::tiles::TileLayer paper(sheet, true, false);
    layer->addChild(paper.view());
    auto tile = std::make_shared<pf::tiles::TileSprite>("papertexture");
    tile->setAlpha(PAPER_ALPHA);
    paper.addChild(tile);
    // Rendered once before the tile's size is read, then again after it is scaled and placed.
    paper.render();
    // Stretched to exactly the stage, whatever the frame's size; tiles sit on their centre.
    tile->setScaleX(app.stageWidth / tile->width());
    tile->setScaleY(app.stageHeight / tile->height());
    tile->setX(app.centerX);
    tile->setY(app.centerY);
    paper.render();
}
