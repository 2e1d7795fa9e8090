/*
 * Tests how Actuate tweens live and end: owners and stopping, the release of callbacks, targets
 * freed mid-tween, and callbacks that throw. It also covers bound properties of plain records,
 * driving tweens from a stage, and the running count. Actuate::tween takes a target, a duration
 * and named end values, and the actuator it returns is set up by chained calls. The fixture
 * supplies the sprite target and advance.
 */
#include "TweenFixture.h"

#include "../display/HeadlessStage.h"
#include "platform/sys/Failure.h"

#include <stdexcept>
#include <string>
#include <vector>

using pf::tween::Actuate;

namespace {

class TweenLifetime : public TweenFixture
{};

// A plain record the game tweens by name.
struct Meter
{
    double level = 0.0;
};

}  // namespace

TEST_F(TweenLifetime, OwnerStopsOnlyItsOwnTweensWithoutCompletions)
{
    int screenA = 0;
    int screenB = 0;
    int completions = 0;
    auto other = std::make_shared<pf::display::Sprite>();
    {
        // Every tween started while the scope lives gets &screenA as its owner; the later tween
        // names &screenB directly instead.
        const Actuate::OwnerScope scope(&screenA);
        Actuate::tween(sprite, 1.0, {{"x", 10.0}}).onComplete([&] { ++completions; });
    }
    Actuate::tween(other, 1.0, {{"x", 10.0}}).owner(&screenB).onComplete([&] { ++completions; });
    advance(0.5);
    // Stopping by owner leaves the sprite where it was and skips its completion. Only other's
    // completion runs, so the count ends at 1.
    Actuate::stopOwnedBy(&screenA);
    const double stoppedAt = sprite->x();
    advance(1.0);
    EXPECT_EQ(sprite->x(), stoppedAt);
    EXPECT_EQ(other->x(), 10.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenLifetime, TweensStartedFromCallbacksKeepTheirOwner)
{
    int screen = 0;
    int completions = 0;
    {
        const Actuate::OwnerScope scope(&screen);
        Actuate::tween(sprite, 0.5, {{"alpha", 0.0}}).onComplete([&] {
            // This tween starts inside a callback after the scope has closed, yet stopOwnedBy
            // below stops it. It inherits the owner of the tween whose callback started it.
            Actuate::tween(sprite, 1.0, {{"alpha", 1.0}}).onComplete([&] { ++completions; });
        });
    }
    advance(0.5);  // the first ends and starts the second
    Actuate::stopOwnedBy(&screen);
    advance(2.0);
    EXPECT_EQ(completions, 0);
    // The second tween was stopped before it moved, so alpha keeps the first tween's end value of
    // 0.
    EXPECT_EQ(sprite->alpha(), 0.0);
}

TEST_F(TweenLifetime, StoppedTweensReleaseTheirCallbacks)
{
    int screen = 0;
    auto held = std::make_shared<int>(0);
    Actuate::tween(sprite, 1.0, {{"x", 1.0}}).owner(&screen).onComplete([held] { ++*held; });
    // One reference lives in held and one in the copy captured by the completion callback.
    // Stopping destroys the callback, leaving 1.
    ASSERT_EQ(held.use_count(), 2);
    Actuate::stopOwnedBy(&screen);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(TweenLifetime, CallbackMayReplaceTheTweensCallbacksWhileItRuns)
{
    std::vector<std::string> calls;
    auto label = std::make_shared<std::string>("first update");
    pf::tween::Actuator actuator = Actuate::tween(sprite, 1.0, {{"x", 1.0}});
    actuator.onUpdate([&calls, &actuator, label] {
        // Replacing this very callback must not free what it captured before it returns.
        actuator.onUpdate([&calls] { calls.push_back("later update"); });
        actuator.onComplete([&calls] { calls.push_back("new completion"); });
        // Reading label here needs the running callback, and what it captured, to stay alive after
        // the two replacements above.
        calls.push_back(*label);
    });
    actuator.onComplete([&calls] { calls.push_back("old completion"); });
    advance(0.5);
    advance(1.0);
    // At 0.5 the first update runs. At the end the replacement callbacks run, and the old
    // completion never does.
    EXPECT_EQ(calls, (std::vector<std::string>{"first update", "later update", "new completion"}));
    EXPECT_EQ(label.use_count(), 1);
}

TEST_F(TweenLifetime, TweenOfADestroyedTargetEndsSilently)
{
    auto held = std::make_shared<int>(0);
    int calls = 0;
    Actuate::tween(sprite, 1.0, {{"x", 1.0}}).onUpdate([&] { ++calls; }).onComplete([&calls, held] { ++calls; });
    // With its target gone, the tween ends at its next step without calling either callback and
    // drops both of them.
    sprite.reset();
    advance(2.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(TweenLifetime, TweenDoesNotKeepItsTargetAlive)
{
    const std::weak_ptr<pf::display::Sprite> watch = sprite;
    Actuate::tween(sprite, 1.0, {{"x", 1.0}});
    sprite.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenLifetime, CallbackErrorsGoToTheHandlerAndOtherTweensGoOn)
{
    std::vector<std::string> reported;
    // With a handler set, each thrown exception reaches it as an exception_ptr, and the update
    // carries on with the remaining tweens.
    Actuate::setErrorHandler([&](std::exception_ptr error) { reported.push_back(pf::describe(error)); });
    auto other = std::make_shared<pf::display::Sprite>();
    Actuate::tween(sprite, 0.5, {{"x", 1.0}}).onComplete([] { throw pf::Failure("broken completion"); });
    Actuate::tween(other, 0.5, {{"x", 2.0}}).onUpdate([] { throw std::runtime_error("broken step"); });
    EXPECT_NO_THROW(advance(1.0));
    EXPECT_EQ(sprite->x(), 1.0);
    EXPECT_EQ(other->x(), 2.0);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NE(reported[0].find("broken completion"), std::string::npos) << reported[0];
    EXPECT_NE(reported[1].find("broken step"), std::string::npos) << reported[1];
}

TEST_F(TweenLifetime, WithoutAHandlerTheFirstErrorLeavesUpdateAfterEveryTweenMoved)
{
    auto other = std::make_shared<pf::display::Sprite>();
    Actuate::tween(sprite, 0.5, {{"x", 1.0}}).onComplete([] { throw pf::Failure("first"); });
    Actuate::tween(other, 0.5, {{"x", 2.0}}).onComplete([] { throw pf::Failure("second"); });
    // The clock and the update are stepped separately here, so the error can be caught straight
    // from Actuate::update.
    pf::sys::Clock::advance(1.0);
    try {
        Actuate::update();
        FAIL() << "no error";
    } catch (const pf::Failure& failure) {
        EXPECT_EQ(failure.text(), "first");
    }
    EXPECT_EQ(other->x(), 2.0);
    EXPECT_NO_THROW(advance(1.0));  // both were retired before their completions
}

TEST_F(TweenLifetime, PlainRecordTweensThroughItsBoundProperty)
{
    // Registers a getter and a setter under the name "level", so tweens can reach Meter's field.
    pf::tween::Properties<Meter>::bind(
        "level", [](const Meter& m) { return m.level; }, [](Meter& m, double v) { m.level = v; });
    auto meter = std::make_shared<Meter>();
    Actuate::tween(meter, 1.0, {{"level", 4.0}}).ease(pf::tween::Quad::easeIn);
    advance(0.5);
    // Quad easeIn at half time gives 0.5 squared = 0.25 of the way from 0 to 4, which is 1.0.
    EXPECT_DOUBLE_EQ(meter->level, 1.0);
    // A name with no binding fails as soon as the tween is created.
    EXPECT_THROW(Actuate::tween(meter, 1.0, {{"volume", 1.0}}), pf::Failure);
}

TEST_F(TweenLifetime, AttachedStageAdvancesTweensEachFrame)
{
    auto stage = makeHeadlessStage();
    Actuate::attach(*stage);
    sprite->setAlpha(0.0);
    Actuate::tween(sprite, 1.0, {{"alpha", 1.0}}).ease(pf::tween::Quad::easeIn);
    pf::sys::Clock::advance(0.5);
    stage->step();
    // The attached stage's step advanced the tween: easeIn at half time from 0 to 1 gives 0.25.
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.25);

    Actuate::reset();  // forgets the stage: its frames move nothing any more
    Actuate::tween(sprite, 1.0, {{"alpha", 0.0}});
    pf::sys::Clock::advance(0.5);
    stage->step();
    // reset dropped the stage as well, so this step moves nothing and alpha keeps 0.25.
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.25);
}

TEST_F(TweenLifetime, RunningCountFollowsStartsEndsAndStops)
{
    int screen = 0;
    auto other = std::make_shared<pf::display::Sprite>();
    Actuate::tween(sprite, 1.0, {{"x", 10.0}});
    Actuate::tween(sprite, 2.0, {{"alpha", 0.0}}).delay(1.0);  // waiting counts
    Actuate::tween(other, 3.0, {{"y", 5.0}}).owner(&screen);
    EXPECT_EQ(Actuate::runningCount(), 3U);

    Actuate::tween(sprite, 1.0, {{"x", 20.0}});  // replaces the first
    EXPECT_EQ(Actuate::runningCount(), 3U);
    advance(1.5);  // the new x tween ends
    // At 1.5 s the 1 s x tween is done, while the delayed alpha tween runs until 3 s and other's
    // tween until 3 s.
    EXPECT_EQ(Actuate::runningCount(), 2U);
    Actuate::stopOwnedBy(&screen);
    EXPECT_EQ(Actuate::runningCount(), 1U);
    auto doomed = std::make_shared<pf::display::Sprite>();
    Actuate::tween(doomed, 5.0, {{"x", 1.0}});
    doomed.reset();
    advance(2.0);  // the alpha tween ends; the one of the freed target leaves at its next step
    // At 3.5 s the alpha tween has ended and the tween of the freed target has been dropped.
    EXPECT_EQ(Actuate::runningCount(), 0U);
}
