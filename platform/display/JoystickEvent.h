#pragma once

#include "platform/display/Event.h"

namespace pf::display {

// A game pad event. "axisMove" carries the left stick (or the direction pad) in
// `x` and `y`, each in -1..1 with y growing downwards; "buttonDown" and "buttonUp"
// carry the button number in `id` (A 0, B 1, X 2, Y 3).
class JoystickEvent : public Event
{
public:
    static constexpr const char* AXIS_MOVE = "axisMove";
    static constexpr const char* BUTTON_DOWN = "buttonDown";
    static constexpr const char* BUTTON_UP = "buttonUp";

    JoystickEvent(std::string eventType, int padDevice, int buttonId, double axisX, double axisY)
        : Event(std::move(eventType)), device(padDevice), id(buttonId), x(axisX), y(axisY)
    {}

    int device = 0;
    int id = 0;
    double x = 0.0;
    double y = 0.0;
};

}  // namespace pf::display
