/*
 * Makes a software game controller through SDL: the constructor starts the game-controller
 * subsystem, attaches a virtual joystick with every controller axis and button and opens it, and
 * the destructor undoes all three. Setters write the left stick and buttons into that joystick.
 * The handle is stored as void* and cast back by handle().
 */
#include "platform/display/VirtualPad.h"

#include "platform/sys/Failure.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace pf::display {

namespace {

Sint16 axisValue(double unit)
{
    const double v = std::isnan(unit) ? 0.0 : std::clamp(unit, -1.0, 1.0);
    // E.g. 0.5 becomes lround(16383.5) = 16384, and -1 becomes -32767.
    return static_cast<Sint16>(std::lround(v * 32767.0));
}

SDL_Joystick* handle(void* joystick)
{
    return static_cast<SDL_Joystick*>(joystick);
}

}  // namespace

VirtualPad::VirtualPad()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        throw pf::Failure(std::string("VirtualPad: ") + SDL_GetError());
    // No hats are attached, so the direction pad exists only as buttons.
    deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
    if (deviceIndex_ >= 0)
        joystick_ = SDL_JoystickOpen(deviceIndex_);
    // The error text is read before the cleanup calls below, which may replace it; cleanup runs in
    // reverse order, leaving SDL as before the constructor.
    if (joystick_ == nullptr) {
        const std::string error = SDL_GetError();
        if (deviceIndex_ >= 0)
            SDL_JoystickDetachVirtual(deviceIndex_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        throw pf::Failure("VirtualPad: " + error);
    }
}

VirtualPad::~VirtualPad()
{
    // The device index may have moved since other pads came and went.
    const SDL_JoystickID id = SDL_JoystickInstanceID(handle(joystick_));
    // The instance ID is read before the handle is closed, because the handle is not used after
    // closing.
    SDL_JoystickClose(handle(joystick_));
    // If no device carries that ID, nothing is detached.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualPad::setStick(double x, double y)
{
    SDL_JoystickSetVirtualAxis(handle(joystick_), SDL_CONTROLLER_AXIS_LEFTX, axisValue(x));
    SDL_JoystickSetVirtualAxis(handle(joystick_), SDL_CONTROLLER_AXIS_LEFTY, axisValue(y));
}

void VirtualPad::setButton(int button, bool down)
{
    // The button number goes to SDL unchecked.
    SDL_JoystickSetVirtualButton(handle(joystick_), button, down ? SDL_PRESSED : SDL_RELEASED);
}

}  // namespace pf::display
