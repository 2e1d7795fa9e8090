/*
 * Keeps each dispatcher's listeners as shared entries in one vector, plus a count of live
 * listeners over every dispatcher. Removal only marks an entry and lowers the count; sweep erases
 * marked entries, but only while no dispatch is running on this dispatcher. That way a running
 * dispatch, nested ones included, can keep walking the vector by index.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

namespace pf::display {

namespace {

// Ids start at 1 and are never reused, so a stale id matches nothing.
ListenerId nextListenerId()
{
    static ListenerId last = 0;
    return ++last;
}

std::int64_t& liveListeners()
{
    static std::int64_t count = 0;
    return count;
}

}  // namespace

EventDispatcher::~EventDispatcher()
{
    // Entries still live when the dispatcher dies are taken off the global count, so it keeps
    // matching what is reachable.
    for (const auto& entry : entries_)
        if (!entry->removed)
            --liveListeners();
}

std::int64_t EventDispatcher::liveListenerCount()
{
    return liveListeners();
}

ListenerId EventDispatcher::addEventListener(std::string type, Listener listener, const void* owner)
{
    const ListenerId id = nextListenerId();
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(type), std::move(listener), owner}));
    ++liveListeners();
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id)
{
    for (auto& entry : entries_) {
        // The removed check keeps a second removal from lowering the count twice.
        if (entry->id == id && !entry->removed) {
            entry->removed = true;
            --liveListeners();
            dirty_ = true;
        }
    }
    // This does nothing while a dispatch runs; the outermost dispatch sweeps when it ends.
    sweep();
}

void EventDispatcher::removeEventListeners(const void* owner)
{
    for (auto& entry : entries_) {
        if (entry->owner == owner && !entry->removed) {
            entry->removed = true;
            --liveListeners();
            dirty_ = true;
        }
    }
    sweep();
}

bool EventDispatcher::hasEventListener(std::string_view type) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [type](const auto& entry) { return !entry->removed && entry->type == type; });
}

void EventDispatcher::dispatchEvent(Event& event)
{
    dispatch(event, nullptr);
}

void EventDispatcher::dispatchEvent(Event& event, const ErrorHandler& onError)
{
    dispatch(event, onError ? &onError : nullptr);
}

void EventDispatcher::dispatch(Event& event, const ErrorHandler* onError)
{
    // Entries are only marked while a dispatch runs, so indices stay valid; the
    // count is taken first so that listeners added now wait for the next event.
    struct Depth
    {
        EventDispatcher& self;
        // The guard's destructor also runs when a listener throws, so depth_ always drops back and
        // the marked entries still get erased.
        explicit Depth(EventDispatcher& s) : self(s) { ++self.depth_; }
        ~Depth()
        {
            --self.depth_;
            self.sweep();
        }
    } depth(*this);

    // For example, with 3 entries, a listener that adds one makes the size 4, but the loop stops
    // after index 2.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A listener may add listeners and so move the vector: hold the entry itself.
        const std::shared_ptr<Entry> entry = entries_[i];
        if (entry->removed || entry->type != event.type)
            continue;
        if (!onError) {
            entry->listener(event);
            continue;
        }
        try {
            entry->listener(event);
        } catch (...) {
            (*onError)(std::current_exception());
        }
    }
}

void EventDispatcher::sweep()
{
    // When depth_ is above 0, a dispatch is iterating entries_, and erasing would shift the
    // indices under it.
    if (depth_ > 0 || !dirty_)
        return;
    std::erase_if(entries_, [](const auto& entry) { return entry->removed; });
    dirty_ = false;
}

}  // namespace pf::display
