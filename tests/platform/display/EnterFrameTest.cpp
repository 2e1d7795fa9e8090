/*
 * Tests how a Stage sends ENTER_FRAME on each step(): which objects take part, in what order, and
 * when changes that listeners make during a frame take effect. The fixture gives each test a fresh
 * headless stage and a calls log, and listening() makes a Sprite whose listener appends its name.
 * The tests show that a frame visits children in index order before their parent, with the stage
 * last. The set of objects taking part is fixed when the frame begins, and objects taken off the
 * stage are skipped. When the stage has an error handler, it receives what listeners throw.
 */
#include "HeadlessStage.h"

#include "platform/display/Sprite.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using pf::display::Event;
using pf::display::Sprite;

namespace {

class EnterFrame : public ::testing::Test
{
protected:
    // Default size 64x48, made fresh for each test.
    std::unique_ptr<pf::display::Stage> stage = makeHeadlessStage();
    std::vector<std::string> calls;

    std::shared_ptr<Sprite> listening(const std::string& name)
    {
        auto sprite = std::make_shared<Sprite>();
        // The listener captures this, so these sprites must not get a frame after the fixture is
        // gone.
        sprite->addEventListener(Event::ENTER_FRAME, [this, name](Event&) { calls.push_back(name); });
        return sprite;
    }
};

}  // namespace

TEST_F(EnterFrame, ReachesChildrenInOrderBeforeTheirParentAndTheStageLast)
{
    // stage holds p (holding a, b) and q (holding c).
    auto p = stage->addChild(listening("p"));
    auto a = p->addChild(listening("a"));
    auto b = p->addChild(listening("b"));
    auto q = stage->addChild(listening("q"));
    q->addChild(listening("c"));
    // The stage dispatches events like any display object, so it can listen to its own frame.
    stage->addEventListener(Event::ENTER_FRAME, [this](Event&) { calls.push_back("stage"); });

    stage->step();
    // Children come before their parent: p's children a and b, then p, then q's child c, then q,
    // then the stage after everything under it.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "p", "c", "q", "stage"}));
}

TEST_F(EnterFrame, SkipsObjectsNotOnTheStage)
{
    auto detached = listening("detached");
    // The detached tree cannot be reached from the stage, so neither node listens in this frame.
    detached->addChild(listening("child of detached"));
    stage->addChild(listening("attached"));
    stage->step();
    EXPECT_EQ(calls, (std::vector<std::string>{"attached"}));
}

TEST_F(EnterFrame, ObjectTakenOffTheStageByAnEarlierListenerGetsNothing)
{
    auto remover = stage->addChild(std::make_shared<Sprite>());
    auto holder = stage->addChild(std::make_shared<Sprite>());
    std::shared_ptr<Sprite> victim = holder->addChild(listening("victim"));
    remover->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        calls.push_back("remover");
        holder->removeChild(victim);
        victim.reset();  // only the frame's own list keeps it alive now
    });
    stage->step();
    // victim was on the stage when the frame began but had left it before its turn, so it is
    // skipped.
    EXPECT_EQ(calls, (std::vector<std::string>{"remover"}));
}

TEST_F(EnterFrame, ObjectAddedDuringTheFrameStartsAtTheNextFrame)
{
    auto adder = std::make_shared<Sprite>();
    bool added = false;
    adder->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        calls.push_back("adder");
        if (!added) {
            added = true;
            // newcomer is added during the first frame, after the frame's objects were fixed, so
            // it waits.
            stage->addChild(listening("newcomer"));
        }
    });
    stage->addChild(adder);
    stage->step();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    stage->step();
    // In the second frame newcomer sits above adder, so it runs after it, and the added flag stops
    // adder from adding a second one.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "newcomer"}));
}

TEST_F(EnterFrame, ListenerRemovedFromALaterObjectIsNotCalledThisFrame)
{
    auto first = stage->addChild(std::make_shared<Sprite>());
    auto later = stage->addChild(listening("later"));
    // keeps is the id of later's second listener. Only that listener is removed, and later's first
    // listener stays.
    auto keeps = later->addEventListener(Event::ENTER_FRAME, [this](Event&) { calls.push_back("later again"); });
    first->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        calls.push_back("first");
        // first has the lower index, so this removal happens before later's turn, and "later
        // again" never runs.
        later->removeEventListener(keeps);
    });
    stage->step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "later"}));
}

// An object takes part in a frame when it listened as the frame began; when its turn
// comes, it calls the listeners it has then.
TEST_F(EnterFrame, ListenersAddedToOtherObjectsDuringTheFrame)
{
    auto first = stage->addChild(std::make_shared<Sprite>());
    auto quiet = stage->addChild(std::make_shared<Sprite>());
    auto busy = stage->addChild(listening("busy"));
    bool added = false;
    first->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        calls.push_back("first");
        if (!added) {
            added = true;
            quiet->addEventListener(Event::ENTER_FRAME, [this](Event&) { calls.push_back("quiet"); });
            busy->addEventListener(Event::ENTER_FRAME, [this](Event&) { calls.push_back("busy added"); });
        }
    });
    stage->step();
    // quiet had no listener when the frame began, so it is left out. busy did take part, so at its
    // turn it calls every listener it has then, including the one just added.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "busy", "busy added"}));
    calls.clear();
    stage->step();
    // In the second frame quiet listens from the start and runs in index order between first and
    // busy.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "quiet", "busy", "busy added"}));
}

TEST_F(EnterFrame, ObjectMovedOnTheStageDuringTheFrameRunsOnceInItsOldPlace)
{
    auto mover = stage->addChild(std::make_shared<Sprite>());
    auto moved = stage->addChild(listening("moved"));
    auto holder = stage->addChild(listening("holder"));
    mover->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        calls.push_back("mover");
        // In the first frame this moves moved from the stage into holder. In the second frame it
        // re-adds moved, which is already holder's only child, so its place stays the same.
        holder->addChild(moved);
    });
    stage->step();
    // moved ran once at its old stage index between mover and holder, and not a second time as
    // holder's child.
    EXPECT_EQ(calls, (std::vector<std::string>{"mover", "moved", "holder"}));
    calls.clear();
    stage->step();
    // Now moved is holder's child and runs before its parent, which gives the same sequence.
    EXPECT_EQ(calls, (std::vector<std::string>{"mover", "moved", "holder"}));
}

TEST_F(EnterFrame, FrameListDoesNotKeepRemovedObjectsAlive)
{
    std::weak_ptr<Sprite> watch;
    {
        auto sprite = stage->addChild(listening("s"));
        watch = sprite;
        stage->step();
        // The sprite is removed after a frame has run. Its expiry below shows that step kept no
        // strong reference to it.
        stage->removeChild(sprite);
    }
    EXPECT_TRUE(watch.expired());
}

TEST_F(EnterFrame, WithoutErrorHandlerAThrowLeavesStep)
{
    auto thrower = std::make_shared<Sprite>();
    thrower->addEventListener(Event::ENTER_FRAME, [](Event&) { throw pf::Failure("frame failed"); });
    stage->addChild(thrower);
    EXPECT_THROW(stage->step(), pf::Failure);
    // The stage still works after a failed frame.
    thrower->removeEventListeners(nullptr);
    EXPECT_NO_THROW(stage->step());
}

TEST_F(EnterFrame, ErrorHandlerReceivesWhatListenersThrowAndTheFrameGoesOn)
{
    std::vector<std::string> reports;
    // describe turns the caught exception into its message, here "frame failed".
    stage->setErrorHandler([&](std::exception_ptr e) { reports.push_back(pf::describe(e)); });
    auto thrower = std::make_shared<Sprite>();
    thrower->addEventListener(Event::ENTER_FRAME, [](Event&) { throw pf::Failure("frame failed"); });
    stage->addChild(thrower);
    stage->addChild(listening("after"));
    stage->step();
    EXPECT_EQ(reports, (std::vector<std::string>{"frame failed"}));
    // With a handler, the throw is reported and swallowed, and "after" still runs in the same
    // frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
}

TEST_F(EnterFrame, ErrorHandlerThatRethrowsEndsTheStep)
{
    stage->setErrorHandler([](std::exception_ptr e) { std::rethrow_exception(e); });
    auto thrower = std::make_shared<Sprite>();
    thrower->addEventListener(Event::ENTER_FRAME, [](Event&) { throw pf::Failure("report"); });
    stage->addChild(thrower);
    EXPECT_THROW(stage->step(), pf::Failure);
}

TEST_F(EnterFrame, StepInsideAFrameIsRefused)
{
    stage->setErrorHandler([](std::exception_ptr e) { std::rethrow_exception(e); });
    // The nested step throws. The handler rethrows, so the refusal surfaces from the outer step.
    stage->addEventListener(Event::ENTER_FRAME, [this](Event&) { stage->step(); });
    EXPECT_THROW(stage->step(), pf::Failure);
}

TEST_F(EnterFrame, StageIsFoundThroughTheParents)
{
    auto p = stage->addChild(std::make_shared<Sprite>());
    auto c = p->addChild(std::make_shared<Sprite>());
    EXPECT_EQ(c->stage(), stage.get());
    // Taking p off the stage also detaches its child, because c finds the stage only through its
    // parents.
    stage->removeChild(p);
    EXPECT_EQ(c->stage(), nullptr);
}
