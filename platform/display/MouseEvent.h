#pragma once

#include "platform/display/Event.h"

namespace pf::display {

// A mouse move or button change, at a position in stage pixels.
class MouseEvent : public Event
{
public:
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";

    MouseEvent(std::string eventType, double x, double y) : Event(std::move(eventType)), stageX(x), stageY(y) {}

    double stageX = 0.0;
    double stageY = 0.0;
};

}  // namespace pf::display
