/*
 * Builds the application object on the stage, sends every stage event through weakly held
 * listeners to the current screen, and turns what escapes a screen into a report. Screen changes
 * go through nextState: setState records a request, and enterNextState disposes the old screen and
 * makes the new one, at once when no screen is current, else at the next frame step. A screen
 * whose init failed is held weakly in unbuilt_ and gets one frame to ask for another screen before
 * checkUnbuilt reports it. handleError either throws a Report out to the entry or, in the
 * error-logging build, appends it to errors.log and requests the error screen.
 */
#include "app/App.h"

#include <cmath>
#include <limits>
#include <utility>

#include "app/AppState.h"
#include "app/AppStateError.h"
#include "app/Language.h"
#include "app/MacLocale.h"
#include "app/NME.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "platform/display/Event.h"
#include "platform/display/JoystickEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Lib.h"
#include "platform/display/Mouse.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Date.h"
#include "platform/sys/Files.h"
#include "platform/sys/Resources.h"
#include "platform/sys/Text.h"
#include "platform/sys/Trace.h"
#include "platform/tween/Actuate.h"

#ifndef OMBRELUNE_ERROR_LOGGING
#define OMBRELUNE_ERROR_LOGGING 0
#endif

namespace {

// This flag becomes initDone for every App, and with it whether handleError throws or logs.
constexpr bool kErrorLogging = OMBRELUNE_ERROR_LOGGING != 0;
// Diagnostic lines keep the line numbers players' logs already know them by.
constexpr int KEY_UP_FAILURE_LINE = 153;

// An exception_ptr can only be inspected by rethrowing it; anything that is not an App::Report
// gives false.
bool isReport(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const App::Report&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void App::main(ScreenClass first)
{
    // The language list is set up first, so the stored code below can be checked against it.
    Language::init();
    // A new saved game waits for the second frame: the window shows the first one sooner.
    Save::load(Save::NewGame::Held);
    if (Save::curSlot && Save::curSlot->settings.lang) {
        const std::string code = *Save::curSlot->settings.lang;
        if (Language::has(code)) {
            Language::set(code);
        } else {
            // A language file gone since the last run: offer the language choice again.
            Save::curSlot->settings.lang = std::nullopt;
            pf::sys::trace("App", __LINE__, "No language file for the stored language " + code + ", using en");
        }
    }
    // A missing "locale" resource throws here, before the application object exists.
    setLocale();
    pf::display::Mouse::hide();
    create(first);
}

void App::setLocale()
{
    const pf::sys::NullableText locale = pf::sys::Resources::getString("locale");
    if (!locale)
        throw pf::Failure("Missing resource locale");
    // The resource holds one locale per line.
    MacLocale::setSupported(pf::sys::split(*locale, "\n"));
}

// initDone takes the build flag: without error logging every failure leaves handleError as a
// Report.
App::App(Token) : initDone(kErrorLogging) {}

App::~App()
{
    // Cleared only while it still points here, so destroying an older App does not erase a newer
    // one's pointer.
    if (instance == this)
        instance = nullptr;
}

std::shared_ptr<App> App::create(ScreenClass first)
{
    pf::display::Stage* stage = pf::display::Lib::stage();
    const std::shared_ptr<pf::display::Sprite>& root = pf::display::Lib::current();
    if (stage == nullptr || !root)
        throw pf::Failure("App: no stage");

    auto app = std::make_shared<App>(Token{});
    root->addChild(app);
    stage->setAlign(pf::display::StageAlign::TOP_LEFT);
    stage->setScaleMode(pf::display::StageScaleMode::NO_SCALE);
    // The listeners get a weak pointer, so the stage holding them does not keep the application
    // alive.
    app->listenToStage(*stage, app);
    instance = app.get();

    app->stageWidth = stage->stageWidth();
    app->stageHeight = stage->stageHeight();
    app->centerX = app->stageWidth * 0.5;
    app->centerY = app->stageHeight * 0.5;
    // Width is passed as a double and height as an integer; 1600 by 1000 counts as HD, 1599 wide
    // does not.
    HD = isHD(app->stageWidth, stage->stageHeight());
    app->times.clear();
    // onJoyAxisMove acts only once joy_elapsed is done, so this start also holds back the first
    // axis input.
    app->joy_elapsed.start(JOY_TIMER);
    app->tsheets.clear();
    // No screen is current yet, so setState enters this one at once.
    app->setState(first);
    return app;
}

void App::listenToStage(pf::display::Stage& stage, const std::weak_ptr<App>& self)
{
    using pf::display::Event;
    using pf::display::JoystickEvent;
    using pf::display::KeyboardEvent;
    using pf::display::MouseEvent;

    // The stage owns its listeners; they hold the application object weakly.
    auto on = [&stage, &self, this]<class E>(const char* type, void (App::*handler)(E&)) {
        stage.addEventListener(
            type,
            [self, handler](Event& event) {
                // When the application is gone the event is dropped.
                if (const std::shared_ptr<App> app = self.lock())
                    ((*app).*handler)(static_cast<E&>(event));
            },
            this);
    };
    on(Event::ENTER_FRAME, &App::onEnterFrame);
    on(Event::RESIZE, &App::onResize);
    on(Event::ACTIVATE, &App::onActivate);
    on(Event::DEACTIVATE, &App::onDeactivate);
    on(KeyboardEvent::KEY_DOWN, &App::onKeydown);
    on(KeyboardEvent::KEY_UP, &App::onKeyup);
    on(MouseEvent::MOUSE_MOVE, &App::onMouseMove);
    on(MouseEvent::MOUSE_DOWN, &App::onMouseDown);
    on(MouseEvent::MOUSE_UP, &App::onMouseUp);
    on(JoystickEvent::AXIS_MOVE, &App::onJoyAxisMove);
    on(JoystickEvent::BUTTON_DOWN, &App::onJoyButtonDown);
    on(JoystickEvent::BUTTON_UP, &App::onJoyButtonUp);

    // While the app lives, quitting goes through App::quit so a held new save is written;
    // otherwise the window just closes.
    stage.setQuitHook([self] {
        if (const std::shared_ptr<App> app = self.lock())
            app->quit();
        else
            pf::display::Lib::close();
    });

    // What other frame listeners and tween callbacks throw is reported like a failing update.
    const pf::display::ErrorHandler onError = [self](std::exception_ptr error) {
        // With no application left, the error is rethrown to whoever called the handler.
        const std::shared_ptr<App> app = self.lock();
        if (!app)
            std::rethrow_exception(error);
        app->onListenerError(error);
    };
    stage.setErrorHandler(onError);
    // The stage and the tween engine share one handler, set before the tweens are attached to the
    // stage.
    pf::tween::Actuate::setErrorHandler(onError);
    pf::tween::Actuate::attach(stage);
}

void App::onListenerError(const std::exception_ptr& error)
{
    // A Report is already finished; it passes on rather than being wrapped in a second report.
    if (isReport(error))
        std::rethrow_exception(error);
    handleError(error);
}

void App::quit()
{
    // A player who quits before the second frame still leaves with a save file.
    Save::writeHeldNewGame();
    pf::display::Lib::close();
}

std::string App::buildReport(const std::string& failure, const pf::sys::Date& date, const std::string& stack)
{
    // The date sits between two dashed runs, with no space before the second; then the failure,
    // the stack and a blank line follow.
    return "--------------- " + date.toString() + "-----------------\n" + failure + "\n" + stack + "\n\n";
}

void App::handleError(std::exception_ptr error)
{
    // C++ keeps no call stack with a thrown value, so the report's stack part stays empty.
    const std::string report = buildReport(pf::describe(error), pf::sys::Date::now(), "");
    // Without error logging the report leaves as a Report, which the frame guard passes on
    // unchanged.
    if (!initDone)
        throw Report(report);
    if (foundError)
        return;
    // foundError guards against a nested call while the log is being written.
    foundError = true;
    pf::sys::Files::append(NME::getPath() + "errors.log", report);
    foundError = false;
    // The error screen is entered at the next frame step, or at once when no screen is current.
    setState(AppStateError::create);
}

// Calls into the current screen with the screen as the owner of what it starts; the
// local reference keeps the screen alive to the end of the call.
template <class Call> void App::toScreen(Call&& call)
{
    const std::shared_ptr<AppState> screen = state;
    if (!screen)
        return;
    // Tweens started during the call are marked as the screen's, so its stopOwned removes them
    // when it leaves.
    const pf::tween::Actuate::OwnerScope scope(screen->tag());
    call(*screen);
}

// Input reaches only a built screen: one whose init failed has nothing its handlers could work
// on, and its first update leaves or its failure is reported.
template <class Call> void App::toBuiltScreen(Call&& call)
{
    if (state && state->initDone)
        toScreen(std::forward<Call>(call));
}

void App::onKeydown(pf::display::KeyboardEvent& event)
{
    try {
        toBuiltScreen([&event](AppState& screen) { screen.onKeyDown(event); });
    } catch (...) {
        handleError(std::current_exception());
    }
}

void App::onKeyup(pf::display::KeyboardEvent& event)
{
    try {
        toBuiltScreen([&event](AppState& screen) { screen.onKeyUp(event); });
    } catch (...) {
        // A failing key release is only traced, never reported or sent to the error screen.
        pf::sys::trace("App", KEY_UP_FAILURE_LINE, pf::describe(std::current_exception()));
    }
}

void App::onMouseDown(pf::display::MouseEvent& event)
{
    try {
        toBuiltScreen([&event](AppState& screen) { screen.onMouseDown(event); });
    } catch (...) {
        handleError(std::current_exception());
    }
}

void App::onMouseMove(pf::display::MouseEvent& event)
{
    try {
        toBuiltScreen([&event](AppState& screen) { screen.onMouseMove(event); });
    } catch (...) {
        // Pointer moves carry nothing worth a report.
    }
}

void App::onMouseUp(pf::display::MouseEvent& event)
{
    try {
        toBuiltScreen([&event](AppState& screen) { screen.onMouseUp(event); });
    } catch (...) {
        // As for moves.
    }
}

void App::onDeactivate(pf::display::Event&) {}

void App::onActivate(pf::display::Event&) {}

// The stage size is read once: screens are laid out for the size the game started with.
void App::onResize(pf::display::Event&) {}

void App::onJoyButtonUp(pf::display::JoystickEvent&) {}

void App::onJoyButtonDown(pf::display::JoystickEvent& event)
{
    try {
        // Each button press goes on as its id; the screen counts these toward pad mode.
        toBuiltScreen([&event](AppState& screen) { screen.onButton(event.id); });
    } catch (...) {
        handleError(std::current_exception());
    }
}

void App::onJoyAxisMove(pf::display::JoystickEvent& event)
{
    // Without a screen the timer is not restarted; while it runs every axis move is dropped, so at
    // most one direction passes per JOY_TIMER seconds.
    if (!state || !joy_elapsed.done())
        return;
    const std::optional<Direction> direction = axisDirection(event.x, event.y);
    if (!direction)
        return;
    // The timer restarts only for a move that gave a direction, so small wobbles do not delay the
    // next one.
    joy_elapsed.start(JOY_TIMER);
    try {
        toBuiltScreen([direction](AppState& screen) {
            switch (*direction) {
            case Direction::Left: screen.onLeft(); break;
            case Direction::Right: screen.onRight(); break;
            case Direction::Up: screen.onUp(); break;
            case Direction::Down: screen.onDown(); break;
            }
        });
    } catch (...) {
        handleError(std::current_exception());
    }
}

void App::onEnterFrame(pf::display::Event&)
{
    try {
        // From the second frame on the held new game is written, and the call is repeated on every
        // later frame.
        if (firstFrameEntered_)
            Save::writeHeldNewGame();
        firstFrameEntered_ = true;
        // A pending screen is entered before the update, so the new screen gets its first update
        // in this same frame.
        if (nextState != nullptr)
            enterNextState();
        FPS = times.countFrame(pf::sys::Clock::now());
        // TMOD scales motion to the base rate: at 30 frames per second it is 60 / 30 = 2.0.
        TMOD = static_cast<double>(BASE_FPS) / static_cast<double>(FPS);
        toScreen([](AppState& screen) { screen.update(); });
        // Run after the update, so a screen whose init failed has had its one update to request
        // another.
        checkUnbuilt();
    } catch (const Report&) {
        // A Report passes out of the frame untouched rather than being reported again.
        throw;
    } catch (...) {
        handleError(std::current_exception());
    }
}

void App::setState(ScreenClass screenClass)
{
    nextState = screenClass;
    // switching_ keeps a request made while a screen is being made from entering at once; it waits
    // for the next frame.
    if (!state && !switching_)
        enterNextState();
}

void App::enterNextState()
{
    // The request is taken first: one made while the new screen is made stays pending for
    // the next frame, and a failed switch is not tried again.
    const ScreenClass screenClass = nextState;
    nextState = nullptr;
    if (screenClass == nullptr)
        return;
    // The class is recorded before it is made, so a creation that throws is in the history too.
    history.push_back(screenClass);
    // Resets switching_ on every way out, including a throw from the screen factory.
    struct Switching
    {
        bool& flag;
        ~Switching() { flag = false; }
    } switching{switching_};
    switching_ = true;
    // stateDisposed_ keeps a screen left current by a failed switch from being disposed a second
    // time.
    if (state && !stateDisposed_) {
        stateDisposed_ = true;
        // What dispose starts belongs to the old screen, so stopOwned right after stops it too.
        const pf::tween::Actuate::OwnerScope scope(state->tag());
        state->dispose();
        state->stopOwned();
    }
    // A throw from the factory leaves to the caller; during the frame step that is handleError.
    std::shared_ptr<AppState> created = screenClass(*this);
    state = created;
    stateDisposed_ = false;
    // A screen with an initError still becomes current, since begin keeps it rather than throwing.
    if (created->initError)
        onUnbuilt(created, screenClass);
}

void App::onUnbuilt(const std::shared_ptr<AppState>& screen, ScreenClass screenClass)
{
    if (isStartupScreen(screenClass))
        throw Report(buildReport(pf::describe(screen->initError), pf::sys::Date::now(), ""));
    unbuilt_ = screen;
}

bool App::isStartupScreen(ScreenClass screenClass)
{
    const Screens* table = Screens::table;
    // With no table, no screen counts as a start-up screen.
    return table != nullptr && (screenClass == table->init || screenClass == table->chooseLanguage ||
                                screenClass == table->title || screenClass == table->startGame);
}

void App::checkUnbuilt()
{
    // A screen already replaced and freed leaves nothing to check.
    const std::shared_ptr<AppState> screen = unbuilt_.lock();
    if (!screen)
        return;
    // Cleared before reporting, so each failed screen is checked only once.
    unbuilt_.reset();
    // A screen that asked for another one in its first frame leaves on its own.
    if (screen == state && nextState == nullptr)
        handleError(screen->initError);
}

std::int32_t App::centerAsset(double size, bool horizontal) const
{
    // Centred on the stage middle along the chosen axis.
    return centered(horizontal ? centerX : centerY, size);
}

std::shared_ptr<pf::tiles::SparrowTilesheet> App::getTileSheet(const std::string& name) const
{
    const auto found = tsheets.find(name);
    if (found == tsheets.end())
        throw pf::Failure("Unknown tilesheet " + name);
    return found->second;
}

void App::addTileSheet(const std::string& name, std::shared_ptr<pf::tiles::SparrowTilesheet> sheet)
{
    // A second sheet under an existing name replaces the first.
    tsheets[name] = std::move(sheet);
}

bool App::isHD(double width, std::int32_t height)
{
    // Both bounds are inclusive.
    return height >= HD_MIN_HEIGHT && width >= HD_MIN_WIDTH;
}

std::int32_t App::centered(double center, double size)
{
    // trunc drops the fraction toward zero: centre 400 and size 101 give 349.5, then 349.
    const double position = std::trunc(center - size * 0.5);
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(position >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          position <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        throw pf::Failure("centerAsset: position out of range");
    return static_cast<std::int32_t>(position);
}

std::optional<App::Direction> App::axisDirection(double x, double y)
{
    // x is tested before y, so a diagonal such as (-0.95, 0.95) counts as Left.
    if (x < -AXIS_THRESHOLD)
        return Direction::Left;
    if (x > AXIS_THRESHOLD)
        return Direction::Right;
    if (y < -AXIS_THRESHOLD)
        return Direction::Up;
    if (y > AXIS_THRESHOLD)
        return Direction::Down;
    return std::nullopt;
}

void App::resetState()
{
    // Only the pointer is cleared; a live App's destructor then finds it no longer its own and
    // leaves it.
    instance = nullptr;
    FPS = 60;
    TMOD = 1.0;
    HD = false;
    loaded = false;
    USING_JOYSTICK = false;
}
