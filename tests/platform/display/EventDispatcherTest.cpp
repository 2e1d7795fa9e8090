/*
 * Tests EventDispatcher on its own. It covers listeners per event type called in the order added,
 * removal by ListenerId or by owner tag, changes made while a dispatch runs, and the optional
 * error handler of dispatchEvent. Recorder wraps a dispatcher and logs the name of each listener
 * it adds, so each test compares that log with the expected calls.
 */
#include "platform/display/EventDispatcher.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pf::display::Event;
using pf::display::EventDispatcher;
using pf::display::ListenerId;

namespace {

// Its listeners capture this, so a Recorder must not be copied or moved once it listens.
struct Recorder
{
    EventDispatcher target;
    std::vector<std::string> calls;

    // owner defaults to null, which gives an untagged listener.
    ListenerId listen(const std::string& type, const std::string& name, const void* owner = nullptr)
    {
        return target.addEventListener(
            type, [this, name](Event&) { calls.push_back(name); }, owner);
    }

    void send(const std::string& type)
    {
        Event event(type);
        target.dispatchEvent(event);
    }
};

}  // namespace

TEST(EventDispatcher, CallsListenersOfTheTypeInTheOrderAdded)
{
    Recorder r;
    r.listen("a", "first");
    r.listen("b", "other");
    r.listen("a", "second");
    r.send("a");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "second"}));
    // b counts as having a listener even though no b event was ever sent.
    EXPECT_TRUE(r.target.hasEventListener("b"));
    EXPECT_FALSE(r.target.hasEventListener("c"));
}

TEST(EventDispatcher, RemovesOneListenerByIdAndIgnoresASecondRemoval)
{
    Recorder r;
    const ListenerId first = r.listen("a", "first");
    r.listen("a", "second");
    r.target.removeEventListener(first);
    // Removing the same id a second time does nothing.
    r.target.removeEventListener(first);
    r.send("a");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"second"}));
}

TEST(EventDispatcher, RemovesEveryListenerOfAnOwnerWhateverTheType)
{
    Recorder r;
    int screen = 0;
    int other = 0;
    r.listen("a", "screen-a", &screen);
    r.listen("b", "screen-b", &screen);
    r.listen("a", "other-a", &other);
    r.listen("a", "untagged");
    // Removes the listeners tagged &screen for both a and b. other-a and the untagged one stay.
    r.target.removeEventListeners(&screen);
    r.send("a");
    r.send("b");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"other-a", "untagged"}));
    // screen's listener was the only one for b, so b has none left.
    EXPECT_FALSE(r.target.hasEventListener("b"));
}

TEST(EventDispatcher, ListenerAddedDuringDispatchWaitsForTheNextEvent)
{
    Recorder r;
    bool added = false;
    r.target.addEventListener("a", [&](Event&) {
        r.calls.push_back("adder");
        if (!added) {
            added = true;
            // late is added while the dispatch runs, so only the next send reaches it.
            r.listen("a", "late");
        }
    });
    r.send("a");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"adder"}));
    r.send("a");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"adder", "adder", "late"}));
}

TEST(EventDispatcher, ListenerRemovedDuringDispatchIsNotCalled)
{
    Recorder r;
    // The remover reads victim by reference when it runs, so it sees the id assigned below.
    ListenerId victim = 0;
    r.target.addEventListener("a", [&](Event&) {
        r.calls.push_back("remover");
        r.target.removeEventListener(victim);
    });
    // victim is added after remover and would run later, but remover takes it out first.
    victim = r.listen("a", "victim");
    r.send("a");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"remover"}));
    r.send("a");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"remover", "remover"}));
}

TEST(EventDispatcher, ListenerMayRemoveItselfAndManyMoreMayBeAdded)
{
    Recorder r;
    ListenerId self = 0;
    // self is assigned before any dispatch, so the lambda sees its own id when it runs.
    self = r.target.addEventListener("a", [&](Event&) {
        r.target.removeEventListener(self);
        for (int i = 0; i < 100; ++i)  // forces the list to grow while the caller runs
            r.listen("a", "n");
        r.calls.push_back("self");
    });
    r.send("a");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"self"}));
    r.calls.clear();
    r.send("a");
    // Only the 100 listeners added during the first send remain.
    EXPECT_EQ(r.calls.size(), 100u);
}

TEST(EventDispatcher, WithoutHandlerAThrowLeavesTheDispatch)
{
    Recorder r;
    r.target.addEventListener("a", [](Event&) { throw pf::Failure("boom"); });
    r.listen("a", "after");
    EXPECT_THROW(r.send("a"), pf::Failure);
    // Without a handler, the throw ends the dispatch before "after" is reached.
    EXPECT_TRUE(r.calls.empty());
}

TEST(EventDispatcher, WithHandlerAThrowIsReportedAndTheOthersStillRun)
{
    Recorder r;
    r.target.addEventListener("a", [](Event&) { throw pf::Failure("boom"); });
    r.listen("a", "after");
    std::vector<std::string> reports;
    pf::display::ErrorHandler handler = [&](std::exception_ptr e) { reports.push_back(pf::describe(e)); };
    Event event("a");
    // The handler is passed with this one dispatch, not stored on the dispatcher.
    r.target.dispatchEvent(event, handler);
    EXPECT_EQ(reports, (std::vector<std::string>{"boom"}));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"after"}));
}
