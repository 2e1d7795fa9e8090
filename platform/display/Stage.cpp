/*
 * Opens the SDL window and renderer for the display list rooted at the stage, turns SDL input into
 * stage events, and draws frames. The constructor fits the asked-for size into the display area
 * and keeps the ratio of window size to asked size as shrink factors. readSize divides the
 * drawable size by those factors, so the stage keeps the asked size while the window is smaller.
 * Each frame, whether from step or from the paced loop in run, polls input, sends ENTER_FRAME to
 * listeners, then draws into the window or, when the sizes differ, into a canvas scaled onto it.
 * The inject methods push SDL events that the next handleInput reads like real ones.
 */
#include "platform/display/Stage.h"

#include "platform/display/BitmapData.h"
#include "platform/display/FrameSchedule.h"
#include "platform/display/JoystickEvent.h"
#include "platform/display/KeyCodes.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Mouse.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Renderer.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Failure.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::display {

namespace {

// Started before any window exists and quit last by the Impl destructor.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// Started apart: finding pads scans the system's devices, which a window's first frame
// need not wait for.
constexpr Uint32 kPadSubsystem = SDL_INIT_GAMECONTROLLER;

// Throws a Failure carrying SDL's error, so construction stops instead of going on half-started.
void startSubsystems(Uint32 subsystems)
{
    if (SDL_InitSubSystem(subsystems) != 0)
        throw pf::Failure(std::string("Stage: cannot start SDL: ") + SDL_GetError());
}

// Scales a raw reading to -1..1: 16384 gives about 0.5, and -32768 divides to about -1.00003,
// which is clamped to -1.
double axisUnit(Sint16 value)
{
    return std::clamp(static_cast<double>(value) / 32767.0, -1.0, 1.0);
}

// One opened controller and what it last reported, so a change on one axis or button can be sent
// along with the values still held on the others.
struct Pad
{
    // SDL's instance id, which the later events of this device carry in their which field.
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
    double stickX = 0.0;
    double stickY = 0.0;
    // Direction pad buttons held.
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
};

// The usable area of the display a centred window opens on, when the system tells it.
std::optional<Extent> displayArea()
{
    // The dummy driver's display is made up: there is no screen to fit, only a scaled copy
    // of every frame to pay for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "dummy")
        return std::nullopt;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0)
        return std::nullopt;
    return Extent{bounds.w, bounds.h};
}

// The room the window's frame takes, both borders across and both down, when the system tells it.
std::optional<Extent> windowFrame(SDL_Window* window)
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    // With no borders reported, the caller keeps the fit that ignores the frame.
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        return std::nullopt;
    return Extent{left + right, top + bottom};
}

}  // namespace

// Owns every SDL object the stage makes; the destructor releases objects that depend on others
// before the objects they depend on.
struct Stage::Impl
{
    StageOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<Renderer> renderer;
    // Stage size: the drawable size divided by the shrink factors, rounded.
    int width = 0;
    int height = 0;
    // Window size over the size asked for, below 1 when the window had to shrink.
    double shrinkX = 1.0;
    double shrinkY = 1.0;
    // The stage's picture at its own size, when it differs from the drawable's.
    SDL_Texture* canvas = nullptr;
    bool started = false;
    bool padsStarted = false;
    bool closed = false;
    // Set by FrameGuard while step or run is in progress.
    bool inFrame = false;
    ErrorHandler onError;
    // Reused from frame to frame so that collecting listeners stops allocating; empty between
    // frames.
    std::vector<std::shared_ptr<DisplayObject>> frameList;
    // Open controllers in the order they were added; a pointer into this lasts only until the next
    // add or removal.
    std::vector<Pad> pads;

    ~Impl()
    {
        // The Renderer goes first, because its textures belong to sdlRenderer, which must still
        // exist when they are destroyed.
        renderer.reset();
        if (canvas != nullptr)
            SDL_DestroyTexture(canvas);
        for (Pad& pad : pads)
            SDL_GameControllerClose(pad.controller);
        if (sdlRenderer != nullptr)
            SDL_DestroyRenderer(sdlRenderer);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        // Each subsystem is quit only if its start succeeded, so a constructor that threw partway
        // undoes only what it began.
        if (padsStarted)
            SDL_QuitSubSystem(kPadSubsystem);
        if (started)
            SDL_QuitSubSystem(kSubsystems);
    }

    // Pads already plugged in are announced by the events of the next frame.
    void startPads()
    {
        // Does nothing after the first call, so run can call it after every frame.
        if (padsStarted)
            return;
        startSubsystems(kPadSubsystem);
        padsStarted = true;
    }

    Extent drawableSize() const
    {
        Extent size;
        // Falls back to the window size in points when the renderer cannot report its output size.
        if (SDL_GetRendererOutputSize(sdlRenderer, &size.width, &size.height) != 0)
            SDL_GetWindowSize(window, &size.width, &size.height);
        return size;
    }

    void readSize()
    {
        const Extent drawable = drawableSize();
        // Example: asked 1600x1200, window shrunk to 800x600, so the shrink is 0.5 each way; a
        // drawable of 800x600 gives a stage of 1600x1200 again.
        width = static_cast<int>(std::lround(drawable.width / shrinkX));
        height = static_cast<int>(std::lround(drawable.height / shrinkY));
    }

    // In window points, the units SDL mouse events use, which can differ from drawable pixels on a
    // high-DPI screen.
    Extent windowPoints() const
    {
        Extent size;
        SDL_GetWindowSize(window, &size.width, &size.height);
        return size;
    }

    Point toStage(int x, int y) const { return windowToStage(x, y, windowPoints(), Extent{width, height}); }

    // Where the stage is drawn: null for the window itself, else a picture of the stage's
    // size that is then scaled to the window.
    SDL_Texture* stageTarget()
    {
        const Extent drawable = drawableSize();
        // When the drawable matches the stage exactly, the stage is drawn straight into the window
        // and any canvas left from an earlier size is freed.
        if (drawable == Extent{width, height}) {
            if (canvas != nullptr)
                SDL_DestroyTexture(canvas);
            canvas = nullptr;
            return nullptr;
        }
        int w = 0;
        int h = 0;
        // A canvas of the wrong size after a resize, or one that cannot be queried, is replaced.
        if (canvas != nullptr &&
            (SDL_QueryTexture(canvas, nullptr, nullptr, &w, &h) != 0 || w != width || h != height)) {
            SDL_DestroyTexture(canvas);
            canvas = nullptr;
        }
        if (canvas == nullptr) {
            canvas = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
            if (canvas == nullptr)
                throw pf::Failure(std::string("Stage: cannot make the stage's picture: ") + SDL_GetError());
            // Blend none makes the copy to the window replace the window's pixels; linear scaling
            // smooths the stretch to the drawable.
            SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
        }
        return canvas;
    }

    // Null for events from a controller that was never opened or has already been removed.
    Pad* pad(SDL_JoystickID id)
    {
        const auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; });
        return it == pads.end() ? nullptr : &*it;
    }
};

Stage::Stage(const StageOptions& options) : impl_(std::make_unique<Impl>())
{
    impl_->options = options;
    color_ = options.color;
    // The override priority forces the dummy driver over any environment setting.
    if (options.headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // A headless window never has the focus that pad events otherwise wait for.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // No window can be closed: a terminating signal ends the process instead of
        // waiting, as a quit request, for a frame that a test may never step.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    startSubsystems(kSubsystems);
    impl_->started = true;
    // A window finds its pads after its first frame (see run).
    if (options.headless)
        impl_->startPads();
    Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const Extent wanted{options.width, options.height};
    // An area given in the options wins; otherwise only a plain desktop window is fitted to the
    // display, and headless and fullscreen windows open at the asked size.
    std::optional<Extent> area = options.fitInto;
    if (!area && !options.headless && !options.fullscreen)
        area = displayArea();
    Extent window = area ? fitWindow(wanted, *area) : wanted;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     window.width, window.height, windowFlags);
    if (impl_->window == nullptr)
        throw pf::Failure(std::string("Stage: cannot open the window: ") + SDL_GetError());
    // The window's frame must fit in the area too, when its size is known.
    std::optional<Extent> frame = options.frame;
    // The first fit ignores the borders. Once the window exists its frame can be measured, and the
    // fit is redone inside the area minus the frame, with the window recentred only if its size
    // changed.
    if (area && !frame)
        frame = windowFrame(impl_->window);
    if (area && frame) {
        const Extent framed = fitWindow(wanted, {area->width - frame->width, area->height - frame->height});
        if (framed != window) {
            window = framed;
            SDL_SetWindowSize(impl_->window, window.width, window.height);
            SDL_SetWindowPosition(impl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    // Example: 1920x1080 fitted to 1280x720 gives 2/3 each way. The factors stay 1 when no fit
    // changed the size, or when the asked size is zero or negative and would divide by zero.
    if (window != wanted && wanted.width > 0 && wanted.height > 0) {
        impl_->shrinkX = static_cast<double>(window.width) / wanted.width;
        impl_->shrinkY = static_cast<double>(window.height) / wanted.height;
    }

    // Headless always uses the software renderer without vsync; otherwise, if the requested flags
    // fail, SDL's default choice is tried before giving up.
    Uint32 rendererFlags = SDL_RENDERER_SOFTWARE;
    if (!options.headless && options.hardware)
        rendererFlags = SDL_RENDERER_ACCELERATED;
    if (!options.headless && options.vsync)
        rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    impl_->sdlRenderer = SDL_CreateRenderer(impl_->window, -1, rendererFlags);
    if (impl_->sdlRenderer == nullptr && !options.headless)
        impl_->sdlRenderer = SDL_CreateRenderer(impl_->window, -1, 0);
    if (impl_->sdlRenderer == nullptr)
        throw pf::Failure(std::string("Stage: cannot make a renderer: ") + SDL_GetError());
    // Made only after sdlRenderer exists, which must outlive it.
    impl_->renderer = std::make_unique<Renderer>(impl_->sdlRenderer);
    impl_->readSize();
    Mouse::apply();
}

Stage::~Stage() = default;

int Stage::stageWidth() const
{
    return impl_->width;
}

int Stage::stageHeight() const
{
    return impl_->height;
}

double Stage::frameRate() const
{
    return impl_->options.frameRate;
}

void Stage::setErrorHandler(ErrorHandler handler)
{
    impl_->onError = std::move(handler);
}

// Only sets the flag: run stops at its next check, and a frame already started by step still
// completes.
void Stage::close()
{
    impl_->closed = true;
}

bool Stage::isClosed() const
{
    return impl_->closed;
}

// Every event sent to the stage itself passes through here, so a set error handler applies to all
// of them.
void Stage::deliver(Event& event)
{
    if (impl_->onError)
        dispatchEvent(event, impl_->onError);
    else
        dispatchEvent(event);
}

namespace {

// Marks the stage busy; a frame started from inside a frame is refused.
class FrameGuard
{
public:
    // Throws before setting the flag; since the guard is never constructed, no destructor clears
    // the outer frame's flag early.
    explicit FrameGuard(bool& inFrame) : inFrame_(inFrame)
    {
        if (inFrame_)
            throw pf::Failure("Stage: a frame was started during a frame");
        inFrame_ = true;
    }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    ~FrameGuard() { inFrame_ = false; }

private:
    bool& inFrame_;
};

}  // namespace

// One frame with no pacing: input, a single ENTER_FRAME, then a draw if drawing is on.
void Stage::step()
{
    const FrameGuard guard(impl_->inFrame);
    handleInput();
    dispatchEnterFrame();
    if (drawing_)
        draw();
}

void Stage::run()
{
    const FrameGuard guard(impl_->inFrame);
    FrameSchedule schedule(impl_->options.frameRate, pf::sys::Clock::now());
    while (!impl_->closed) {
        handleInput();
        // A quit read by handleInput ends the loop before another frame runs.
        if (impl_->closed)
            break;
        const double now = pf::sys::Clock::now();
        // When several frames are due at once, each gets an ENTER_FRAME but only one draw follows,
        // so logic keeps pace while drawing falls behind. When none is due, the loop sleeps until
        // the next one.
        const int frames = schedule.due(now);
        if (frames == 0) {
            pf::sys::Clock::sleep(schedule.nextDue() - now);
            continue;
        }
        for (int i = 0; i < frames && !impl_->closed; ++i)
            dispatchEnterFrame();
        if (!impl_->closed && drawing_)
            draw();
        // Called after every frame, but it starts the pads only once.
        impl_->startPads();
    }
}

void Stage::dispatchEnterFrame()
{
    auto& list = impl_->frameList;
    // Clears the list on any exit, including an exception from a listener, so the list keeps no
    // object alive after the frame.
    struct Release
    {
        std::vector<std::shared_ptr<DisplayObject>>& list;
        ~Release() { list.clear(); }
    } release{list};
    list.clear();
    for (const auto& child : childList())
        collectFrameListeners(child, list);

    Event event(Event::ENTER_FRAME);
    // The shared pointers keep each object alive through this loop even if a listener removes it.
    for (const auto& object : list) {
        // An earlier listener may have taken it off the stage.
        if (object->stage() != this)
            continue;
        // Set again before each dispatch, so every listener sees ENTER_FRAME whatever an earlier
        // one did to the event.
        event.type = Event::ENTER_FRAME;
        if (impl_->onError)
            object->dispatchEvent(event, impl_->onError);
        else
            object->dispatchEvent(event);
    }
    // Releases the collected objects before the stage's own listeners run; the stage gets its
    // ENTER_FRAME last.
    list.clear();
    event.type = Event::ENTER_FRAME;
    deliver(event);
}

void Stage::collectFrameListeners(const std::shared_ptr<DisplayObject>& object,
                                  std::vector<std::shared_ptr<DisplayObject>>& out)
{
    // Recurses before pushing, so a parent comes after all of its descendants and deeper objects
    // get ENTER_FRAME first.
    for (const auto& child : object->childList())
        collectFrameListeners(child, out);
    if (object->hasEventListener(Event::ENTER_FRAME))
        out.push_back(object);
}

namespace {

// Draws into `target` (null: the window) until it goes out of scope.
class TargetScope
{
public:
    // Throws only when switching to a texture fails; a null target keeps drawing on the window and
    // needs no restore.
    TargetScope(SDL_Renderer* renderer, SDL_Texture* target) : renderer_(renderer), target_(target)
    {
        if (target_ != nullptr && SDL_SetRenderTarget(renderer_, target_) != 0)
            throw pf::Failure(std::string("Stage: cannot draw the stage's picture: ") + SDL_GetError());
    }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    ~TargetScope()
    {
        if (target_ != nullptr)
            SDL_SetRenderTarget(renderer_, nullptr);
    }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* target_;
};

}  // namespace

void Stage::draw()
{
    SDL_Texture* target = impl_->stageTarget();
    {
        // The scope restores the window as the target before the canvas is copied onto it.
        const TargetScope scope(impl_->sdlRenderer, target);
        impl_->renderer->drawFrame(*this, color_);
    }
    // Null rectangles stretch the whole canvas over the whole drawable.
    if (target != nullptr && SDL_RenderCopy(impl_->sdlRenderer, target, nullptr, nullptr) != 0)
        throw pf::Failure(std::string("Stage: cannot show the stage's picture in the window: ") + SDL_GetError());
    SDL_RenderPresent(impl_->sdlRenderer);
}

int Stage::renderBatches() const
{
    return impl_->renderer->batchCount();
}

int Stage::renderSmoothBatches() const
{
    return impl_->renderer->smoothBatchCount();
}

// Draws a fresh frame and reads it back without presenting it; when a canvas is in use the pixels
// come from it, at stage size.
std::shared_ptr<BitmapData> Stage::capture()
{
    const TargetScope scope(impl_->sdlRenderer, impl_->stageTarget());
    impl_->renderer->drawFrame(*this, color_);
    auto frame = std::make_shared<BitmapData>(impl_->width, impl_->height, false, 0);
    SDL_Surface* pixels = frame->surface();
    if (SDL_RenderReadPixels(impl_->sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) != 0)
        throw pf::Failure(std::string("Stage: cannot read the frame: ") + SDL_GetError());
    return frame;
}

void Stage::readPixels(const std::string& pngPath)
{
    capture()->savePNG(pngPath);
}

void Stage::handleInput()
{
    SDL_Event e;
    // Read once per call; window events from any other window are ignored.
    const Uint32 windowId = SDL_GetWindowID(impl_->window);
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            // When a quit hook is set, it decides instead of closing the stage.
            if (quitHook_)
                quitHook_();
            else
                close();
            break;
        case SDL_WINDOWEVENT: {
            if (e.window.windowID != windowId)
                break;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Event event(Event::ACTIVATE);
                deliver(event);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Event event(Event::DEACTIVATE);
                deliver(event);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Read before RESIZE goes out, so listeners already see the new stage size.
                impl_->readSize();
                Event event(Event::RESIZE);
                deliver(event);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyboardEvent event(e.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP,
                                keyCodeFromSdl(e.key.keysym.sym));
            deliver(event);
            break;
        }
        case SDL_MOUSEMOTION: {
            const Point at = impl_->toStage(e.motion.x, e.motion.y);
            MouseEvent event(MouseEvent::MOUSE_MOVE, at.x, at.y);
            deliver(event);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Only the left button is reported.
            if (e.button.button != SDL_BUTTON_LEFT)
                break;
            const Point at = impl_->toStage(e.button.x, e.button.y);
            MouseEvent event(e.type == SDL_MOUSEBUTTONDOWN ? MouseEvent::MOUSE_DOWN : MouseEvent::MOUSE_UP, at.x, at.y);
            deliver(event);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device, which is a device index; the instance id is then read from the
            // opened controller.
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            if (controller == nullptr)
                break;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (impl_->pad(id) != nullptr) {
                SDL_GameControllerClose(controller);  // already open: the open added a reference
                break;
            }
            Pad pad;
            pad.id = id;
            pad.controller = controller;
            impl_->pads.push_back(pad);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto& pads = impl_->pads;
            // For a removal, which is the instance id, the same value stored in Pad::id.
            const auto it =
                std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == e.cdevice.which; });
            if (it != pads.end()) {
                SDL_GameControllerClose(it->controller);
                pads.erase(it);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = impl_->pad(e.caxis.which);
            if (pad == nullptr)
                break;
            // Only the left stick is tracked; each event carries both axes, and the axis that did
            // not move keeps its last value.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                pad->stickX = axisUnit(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                pad->stickY = axisUnit(e.caxis.value);
            else
                break;
            JoystickEvent event(JoystickEvent::AXIS_MOVE, pad->id, 0, pad->stickX, pad->stickY);
            deliver(event);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = impl_->pad(e.cbutton.which);
            if (pad == nullptr)
                break;
            const bool pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
            // D-pad buttons update the held flags and are sent as an AXIS_MOVE, like a stick;
            // every other button gets its own event.
            switch (e.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad->left = pressed; break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad->right = pressed; break;
            case SDL_CONTROLLER_BUTTON_DPAD_UP: pad->up = pressed; break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad->down = pressed; break;
            default: {
                JoystickEvent event(pressed ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP, pad->id,
                                    e.cbutton.button, 0.0, 0.0);
                deliver(event);
                // Continues the polling loop, skipping the D-pad axis event below.
                continue;
            }
            }
            // Example: right and up held gives (1, -1); left and right held together cancel to 0.
            const double padX = static_cast<double>(static_cast<int>(pad->right) - static_cast<int>(pad->left));
            const double padY = static_cast<double>(static_cast<int>(pad->down) - static_cast<int>(pad->up));
            JoystickEvent event(JoystickEvent::AXIS_MOVE, pad->id, 0, padX, padY);
            deliver(event);
            break;
        }
        default: break;
        }
    }
}

void Stage::injectKey(int keyCode, bool down)
{
    const SDL_Keycode sdlKeycode = sdlKeyFromKeyCode(keyCode);
    // Refuses a code that no SDL key gives, instead of pushing an unknown key.
    if (sdlKeycode == SDLK_UNKNOWN)
        throw pf::Failure("Stage: no key gives the code " + std::to_string(keyCode));
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(impl_->window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdlKeycode;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKeycode);
    // Only queued: listeners see it during the next handleInput.
    SDL_PushEvent(&e);
}

void Stage::injectMouse(MouseAction action, double stageX, double stageY)
{
    // Mapped from stage coordinates to window points, the units the event carries, then truncated
    // toward zero.
    const Point at = stageToWindow(stageX, stageY, impl_->windowPoints(), Extent{impl_->width, impl_->height});
    const int px = static_cast<int>(at.x);
    const int py = static_cast<int>(at.y);
    SDL_Event e{};
    if (action == MouseAction::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(impl_->window);
        e.motion.x = px;
        e.motion.y = py;
    } else {
        e.type = action == MouseAction::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(impl_->window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = action == MouseAction::Down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = px;
        e.button.y = py;
    }
    SDL_PushEvent(&e);
}

void Stage::injectFocus(bool active)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(impl_->window);
    e.window.event = active ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

// Goes through the same SDL_QUIT handling as a real request, quit hook included.
void Stage::injectQuit()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// The stage size changes only when SDL reports SIZE_CHANGED and handleInput reads the size again.
void Stage::resizeWindow(int width, int height)
{
    SDL_SetWindowSize(impl_->window, width, height);
}

}  // namespace pf::display
