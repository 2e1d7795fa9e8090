#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "app/App.h"

namespace pf::display {
class DisplayObject;
class Event;
class KeyboardEvent;
class MouseEvent;
class Sprite;
}  // namespace pf::display
namespace pf::sys {
struct ByteArray;
}

// The base of every screen: its own layer on the application object, the input-mode
// counters, the switch through the transition screen and the services screens call on
// themselves. Screens are made by AppState::make, which runs what a constructor of the
// base would: layer, init (a failure of init is dropped), then the paper background.
//
// Everything a screen starts (tweens, stage listeners) carries the screen as its owner
// tag; dispose and the destructor stop it all, so nothing runs on a gone screen.
class AppState : public std::enable_shared_from_this<AppState>
{
public:
    // An emitter made from the text of an emitter property list (the particle engine lives
    // above this folder and is handed down by the entry).
    using EmitterMaker = std::shared_ptr<pf::display::Sprite> (*)(std::string_view propertyList);
    static inline EmitterMaker emitterMaker = nullptr;

    static constexpr double PAPER_ALPHA = 0.45;

    bool initDone = false;
    // What init threw, when it did: the application object decides whether the screen can
    // go on without what init did not make.
    std::exception_ptr initError;
    std::int32_t keyboardIndex = 0;
    std::int32_t gamepadIndex = 0;
    bool keypressed = false;
    std::shared_ptr<pf::display::Sprite> layer;
    App& app;

    explicit AppState(App& application);
    virtual ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // A screen of class T (constructible from App&) as the application object makes it.
    // A failure after init (the paper background) leaves no trace of the screen.
    template <class T> static std::shared_ptr<AppState> make(App& application)
    {
        std::shared_ptr<AppState> screen = std::make_shared<T>(application);
        screen->begin();
        return screen;
    }

    // The owner tag of what the screen starts.
    const void* tag() const { return this; }

    virtual void useJoystick();
    virtual void onButton(std::int32_t id);
    virtual void onDown();
    virtual void onUp();
    virtual void onRight();
    virtual void onLeft();
    virtual void onMouseUp(pf::display::MouseEvent& event);
    virtual void onMouseDown(pf::display::MouseEvent& event);
    virtual void onMouseMove(pf::display::MouseEvent& event);
    virtual void onKeyUp(pf::display::KeyboardEvent& event);
    virtual void onKeyDown(pf::display::KeyboardEvent& event);
    virtual void onResize(pf::display::Event& event);
    virtual void dispose();
    virtual void update();
    virtual void init();
    virtual void next(ScreenClass screenClass);
    // The raw bytes of the asset "media/gfx/" + name.
    virtual std::shared_ptr<pf::sys::ByteArray> getBitmapData(const std::string& name);
    virtual void updateKeys();
    virtual void soundUp();
    virtual void soundDown();
    // A running emitter from the property-list asset at `path`.
    virtual std::shared_ptr<pf::display::Sprite> getParticlesystem(const std::string& path);
    virtual void removeChild(const std::shared_ptr<pf::display::DisplayObject>& child);
    virtual void addChild(const std::shared_ptr<pf::display::DisplayObject>& child);
    virtual void loadBackground();

    // Stops every tween and stage listener tagged with this screen, without completions.
    void stopOwned();

    // Input-mode counts that switch the mode.
    static constexpr std::int32_t PAD_EVENTS_TO_SWITCH = 3;
    static constexpr std::int32_t KEYS_TO_SWITCH = 4;

private:
    void begin();
};
