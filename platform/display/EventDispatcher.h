#pragma once

#include "platform/display/Event.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pf::display {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;
// Receives what a listener threw; it may rethrow.
using ErrorHandler = std::function<void(std::exception_ptr)>;

// Keeps listeners by event type. Listeners may carry an owner tag (as a rule the
// screen that added them), so that the owner can drop all of its listeners at once.
class EventDispatcher
{
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // Listeners run in the order they were added. The id removes this one listener.
    ListenerId addEventListener(std::string type, Listener listener, const void* owner = nullptr);
    // Unknown ids are ignored, so a second removal is harmless.
    void removeEventListener(ListenerId id);
    // Every listener of every type added with this owner tag.
    void removeEventListeners(const void* owner);
    bool hasEventListener(std::string_view type) const;
    // Listeners added and not yet removed, over every dispatcher alive, to find leaks.
    static std::int64_t liveListenerCount();

    // Calls the listeners of `event.type`. A listener added during the call waits for the
    // next event; one removed during the call is not called any more. What a listener
    // throws leaves this call at once.
    void dispatchEvent(Event& event);
    // As above, but a throwing listener's error goes to `onError` and the remaining
    // listeners still run (unless `onError` rethrows).
    void dispatchEvent(Event& event, const ErrorHandler& onError);

private:
    struct Entry
    {
        ListenerId id;
        std::string type;
        Listener listener;
        const void* owner;
        bool removed = false;
    };

    void dispatch(Event& event, const ErrorHandler* onError);
    void sweep();

    std::vector<std::shared_ptr<Entry>> entries_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace pf::display
