#pragma once

#include "platform/display/Event.h"

namespace pf::display {

// A key pressed or released; `keyCode` follows the table in KeyCodes.h.
class KeyboardEvent : public Event
{
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string eventType, int code) : Event(std::move(eventType)), keyCode(code) {}

    int keyCode = 0;
};

}  // namespace pf::display
