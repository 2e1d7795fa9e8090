#pragma once

#include <string>

namespace pf::display {

// An event sent to the listeners of one type on one dispatcher.
class Event
{
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";

    explicit Event(std::string eventType) : type(std::move(eventType)) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    std::string type;
};

}  // namespace pf::display
