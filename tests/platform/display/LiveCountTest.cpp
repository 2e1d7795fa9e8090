/*
 * Checks the two global counters used to follow lifetimes: DisplayObject::liveCount, which counts
 * display objects until the last shared_ptr to them is released, and
 * EventDispatcher::liveListenerCount, which counts registered listeners. Both tests compare
 * against the count read at their start, so objects and listeners alive from elsewhere do not
 * matter.
 */
#include "platform/display/Bitmap.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using pf::display::Bitmap;
using pf::display::DisplayObject;
using pf::display::Event;
using pf::display::EventDispatcher;
using pf::display::Sprite;

TEST(LiveCount, DisplayObjectsCountedUntilTheLastOwnerLetsGo)
{
    const auto before = DisplayObject::liveCount();
    auto parent = std::make_shared<Sprite>();
    // addChild returns the child it was given, so kept shares ownership of the bitmap with parent.
    auto kept = parent->addChild(std::make_shared<Bitmap>());
    // The inner sprite is held only by the middle one, which is held only by parent: four objects
    // in all.
    parent->addChild(std::make_shared<Sprite>())->addChild(std::make_shared<Sprite>());
    EXPECT_EQ(DisplayObject::liveCount(), before + 4);

    parent->removeChild(kept);
    EXPECT_EQ(DisplayObject::liveCount(), before + 4);  // still held here
    parent.reset();
    // Dropping parent frees it and both nested sprites, three in all; the bitmap lives on through
    // kept.
    EXPECT_EQ(DisplayObject::liveCount(), before + 1);
    kept.reset();
    EXPECT_EQ(DisplayObject::liveCount(), before);
}

TEST(LiveCount, ListenersCountedOnceUntilRemovedOrTheirDispatcherDies)
{
    const auto before = EventDispatcher::liveListenerCount();
    const int owner = 0;
    // optional lets the test destroy a while b lives on; in_place builds it there without a copy
    // or move.
    std::optional<EventDispatcher> a(std::in_place);
    EventDispatcher b;
    // Only this returned handle can remove the unowned listener; the other three carry &owner as
    // their owner key.
    const auto first = a->addEventListener("x", [](Event&) {});
    a->addEventListener(
        "y", [](Event&) {}, &owner);
    a->addEventListener(
        "x", [](Event&) {}, &owner);
    b.addEventListener(
        "x", [](Event&) {}, &owner);
    EXPECT_EQ(EventDispatcher::liveListenerCount(), before + 4);

    a->removeEventListener(first);
    a->removeEventListener(first);  // a second removal takes nothing more
    EXPECT_EQ(EventDispatcher::liveListenerCount(), before + 3);
    // Removing by owner touches only b's listeners; a keeps its two owned ones.
    b.removeEventListeners(&owner);
    EXPECT_EQ(EventDispatcher::liveListenerCount(), before + 2);

    // Removed during a dispatch: the entry stays until the dispatch ends, the count drops at once.
    a->addEventListener("z", [&](Event&) {
        a->removeEventListeners(&owner);
        EXPECT_EQ(EventDispatcher::liveListenerCount(), before + 1);
    });
    Event event("z");
    a->dispatchEvent(event);
    // The z listener itself is still registered after the dispatch.
    EXPECT_EQ(EventDispatcher::liveListenerCount(), before + 1);
    // Destroying a releases its last listener, the z one.
    a.reset();
    EXPECT_EQ(EventDispatcher::liveListenerCount(), before);
}
