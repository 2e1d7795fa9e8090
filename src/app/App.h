#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/ElapsedInstance.h"
#include "app/FrameRing.h"
#include "platform/display/Sprite.h"
#include "platform/sys/Failure.h"

namespace pf::display {
class Event;
class JoystickEvent;
class KeyboardEvent;
class MouseEvent;
}  // namespace pf::display
namespace pf::sys {
class Date;
}
namespace pf::tiles {
class SparrowTilesheet;
}

class App;
class AppState;

// A screen class: makes a screen of that class for the application object. The screens
// above this folder are handed down as such factories (each screen's `create`).
using ScreenClass = std::shared_ptr<AppState> (*)(App&);

// The application object: a sprite on the root clip that owns the current screen, runs
// the frame step, forwards the stage's input to the screen and reports what escapes it.
class App : public pf::display::Sprite
{
public:
    // An error report on its way out to the entry; the guards pass it on untouched.
    class Report : public pf::Failure
    {
    public:
        using pf::Failure::Failure;
    };

    enum class Direction { Left, Right, Up, Down };

    static constexpr std::int32_t BASE_FPS = 60;
    static constexpr double JOY_TIMER = 0.21;
    // Stage size from which high-definition art is used.
    static constexpr double HD_MIN_WIDTH = 1600.0;
    static constexpr std::int32_t HD_MIN_HEIGHT = 1000;
    // A pad axis beyond this counts as a direction.
    static constexpr double AXIS_THRESHOLD = 0.9;

    static inline App* instance = nullptr;
    static inline std::int32_t FPS = 60;
    static inline double TMOD = 1.0;
    static inline bool HD = false;
    static inline bool loaded = false;
    static inline bool USING_JOYSTICK = false;

    ElapsedInstance joy_elapsed{JOY_TIMER};
    // Sends reports to the error log and the error screen; set only by the error-logging build.
    bool initDone;
    FrameRing times;
    bool foundError = false;
    double centerY = 0.0;
    double centerX = 0.0;
    double stageHeight = 0.0;
    double stageWidth = 0.0;
    std::unordered_map<std::string, std::shared_ptr<pf::tiles::SparrowTilesheet>> tsheets;
    ScreenClass nextState = nullptr;
    std::shared_ptr<AppState> state;
    // Every screen class entered, in order, so tests can follow the hand-overs.
    std::vector<ScreenClass> history;

    // The start-up sequence, run once the stage exists: languages, saved game, language
    // list, hidden pointer, then the application object entering `first`.
    static void main(ScreenClass first);
    // Reads the language list from the built-in resource "locale".
    static void setLocale();

    // Only create() makes one.
    class Token
    {
        friend class App;
        Token() = default;
    };
    explicit App(Token);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Builds the application object on the open stage: on the root clip, listening to the
    // stage, sized, then entering `first` at once. pf::Failure when no stage is open.
    static std::shared_ptr<App> create(ScreenClass first);

    void quit();
    // Builds the report of a failure that escaped a screen. Without error logging it is
    // thrown on as a Report; with it, it is appended to the error log and the error screen
    // is requested.
    void handleError(std::exception_ptr error);

    void onMouseDown(pf::display::MouseEvent& event);
    void onMouseMove(pf::display::MouseEvent& event);
    void onMouseUp(pf::display::MouseEvent& event);
    void onDeactivate(pf::display::Event& event);
    void onActivate(pf::display::Event& event);
    void onResize(pf::display::Event& event);
    void onJoyButtonUp(pf::display::JoystickEvent& event);
    void onJoyButtonDown(pf::display::JoystickEvent& event);
    void onJoyAxisMove(pf::display::JoystickEvent& event);
    void onKeydown(pf::display::KeyboardEvent& event);
    void onKeyup(pf::display::KeyboardEvent& event);
    void onEnterFrame(pf::display::Event& event);

    // Takes the pending screen, disposes the current one and makes the new one. When the new
    // one cannot be made, the disposed screen stays current and is not disposed again.
    void enterNextState();
    // The screen is entered at the next frame step, or at once while no screen is current.
    void setState(ScreenClass screenClass);
    std::int32_t centerAsset(double size, bool horizontal = true) const;
    // pf::Failure "Unknown tilesheet " + name when none is stored under the name.
    std::shared_ptr<pf::tiles::SparrowTilesheet> getTileSheet(const std::string& name) const;
    void addTileSheet(const std::string& name, std::shared_ptr<pf::tiles::SparrowTilesheet> sheet);

    // The rules of the frame step and the input, on plain values.
    static bool isHD(double width, std::int32_t height);
    // centre - size / 2, without its fraction; pf::Failure outside the Int range.
    static std::int32_t centered(double center, double size);
    static std::optional<Direction> axisDirection(double x, double y);
    static std::string buildReport(const std::string& failure, const pf::sys::Date& date, const std::string& stack);

    // Back to the values the program starts with (for test fixtures).
    static void resetState();

private:
    bool switching_ = false;
    // Frames after the first write the new saved game that start-up held back.
    bool firstFrameEntered_ = false;
    // The current screen was disposed by a switch whose new screen could not be made.
    bool stateDisposed_ = false;
    // A screen whose init failed, given its first frame to leave on its own.
    std::weak_ptr<AppState> unbuilt_;

    // A new screen whose init failed: a start-up screen ends the program with its report (even
    // with the error log on); any other must ask for another screen in its first frame, or it
    // is reported as a failing update would be.
    void onUnbuilt(const std::shared_ptr<AppState>& screen, ScreenClass screenClass);
    // The loading, language choice and title screens, and the start-game menu that every
    // other screen falls back to: no screen can take over from them.
    static bool isStartupScreen(ScreenClass screenClass);
    void checkUnbuilt();

    void listenToStage(pf::display::Stage& stage, const std::weak_ptr<App>& self);
    // What a listener other than the guarded ones let escape.
    void onListenerError(const std::exception_ptr& error);
    template <class Call> void toScreen(Call&& call);
    template <class Call> void toBuiltScreen(Call&& call);
};
