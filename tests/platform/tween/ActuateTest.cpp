/*
 * Checks the tween engine from the outside. Each test starts tweens on the fixture's sprite or
 * another target, drives the fake clock with advance() or a bare Actuate::update(), and reads the
 * target's properties and the counts kept by onUpdate and onComplete callbacks. The expected
 * values are worked by hand from the easing curves that EasingTest pins down, so a change to a
 * curve moves numbers here too. The tests cover start values read when a delay ends, exact end
 * values, repeats with and without reflection, overwriting by target and property, and stopping.
 */
#include "TweenFixture.h"

#include "platform/sys/Failure.h"
#include "platform/tiles/TileSprite.h"

#include <string>
#include <vector>

using pf::tween::Actuate;
using pf::tween::Ease;
using pf::tween::Expo;
using pf::tween::Quad;
using pf::tween::Quart;
using pf::tween::Sine;

namespace {

class Tweening : public TweenFixture
{};

// One row of the repeat table: the clock reading to advance to, and the alpha expected there.
struct TimedValue
{
    double at;  // seconds since the start
    double alpha;
};

struct EndCase
{
    const char* curve;
    Ease ease;
    double from;
    double to;
    // When set, the tween runs forth and back once, so the expected end is from rather than to.
    bool reflected;  // one repeat, back to the start
};

}  // namespace

TEST_F(Tweening, MovesEachPropertyAlongItsEasing)
{
    sprite->setX(10);
    // Quad in gives k squared, which is 0.25 at half time. So x is 10 + 40 × 0.25 = 20, and alpha,
    // starting at 1, is 1 − 0.25 = 0.75.
    Actuate::tween(sprite, 1.0, {{"x", 50.0}, {"alpha", 0.0}}).ease(Quad::easeIn);
    // An update with no time passed steps the tween at its start, so x stays where it was.
    Actuate::update();
    EXPECT_DOUBLE_EQ(sprite->x(), 10.0);
    advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x(), 20.0);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.75);
    advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x(), 50.0);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.0);
}

TEST_F(Tweening, EasesExpoOutWhenNoCurveIsChosen)
{
    sprite->setAlpha(0.0);
    // No ease() call is made. The default curve gives 0.5 at a tenth of the duration, which is the
    // Expo out value EasingTest checks at k 0.1.
    Actuate::tween(sprite, 1.0, {{"alpha", 1.0}});
    advance(0.1);
    EXPECT_NEAR(sprite->alpha(), 0.5, 1e-9);
}

TEST_F(Tweening, BindsEveryDisplayProperty)
{
    Actuate::tween(sprite, 1.0,
                   {{"x", 4.0}, {"y", 8.0}, {"scaleX", 3.0}, {"scaleY", 5.0}, {"rotation", 90.0}, {"alpha", 0.0}})
        .ease(Quad::easeIn);
    // The checks use EXPECT_EQ, not a tolerance: after the full duration each property must hold
    // its end value exactly.
    advance(1.0);
    EXPECT_EQ(sprite->x(), 4.0);
    EXPECT_EQ(sprite->y(), 8.0);
    EXPECT_EQ(sprite->scaleX(), 3.0);
    EXPECT_EQ(sprite->scaleY(), 5.0);
    EXPECT_EQ(sprite->rotation(), 90.0);
    EXPECT_EQ(sprite->alpha(), 0.0);
}

TEST_F(Tweening, TilesTweenByTheSameNames)
{
    auto tile = std::make_shared<pf::tiles::TileSprite>("flame");
    Actuate::tween(tile, 1.0,
                   {{"x", 4.0}, {"y", 8.0}, {"scaleX", 3.0}, {"scaleY", 5.0}, {"rotation", 90.0}, {"alpha", 0.0}})
        .ease(Quad::easeIn);
    // Half way on quad in is a quarter of the distance: x going to 4 reads 1.0, and alpha going
    // from 1 to 0 reads 0.75.
    advance(0.5);
    EXPECT_EQ(tile->x(), 1.0);
    EXPECT_EQ(tile->alpha(), 0.75);
    advance(0.5);
    EXPECT_EQ(tile->y(), 8.0);
    EXPECT_EQ(tile->scaleX(), 3.0);
    EXPECT_EQ(tile->scaleY(), 5.0);
    EXPECT_EQ(tile->rotation(), 90.0);
}

TEST_F(Tweening, UnknownPropertyOrNullTargetIsRefusedWithItsName)
{
    try {
        Actuate::tween(sprite, 1.0, {{"colour", 1.0}});
        FAIL() << "no failure";
    } catch (const pf::Failure& failure) {
        // The message must carry the property name, so the bad name can be found from the failure
        // alone.
        EXPECT_NE(failure.text().find("colour"), std::string::npos) << failure.text();
    }
    // An empty shared_ptr target throws from tween() itself.
    EXPECT_THROW(Actuate::tween(std::shared_ptr<pf::display::Sprite>(), 1.0, {{"alpha", 1.0}}), pf::Failure);
}

TEST_F(Tweening, WaitsOutItsDelayWithoutStepsThenStartsFromTheValueThen)
{
    int steps = 0;
    // The tween waits a 0.5 s delay, then runs one second of quad in from whatever alpha the
    // sprite holds when the delay ends.
    Actuate::tween(sprite, 1.0, {{"alpha", 0.0}}).ease(Quad::easeIn).delay(0.5).onUpdate([&] { ++steps; });
    advance(0.25);
    EXPECT_EQ(steps, 0);
    // During the delay the tween neither steps nor writes, so alpha is still the sprite's own 1.0.
    EXPECT_EQ(sprite->alpha(), 1.0);
    sprite->setAlpha(0.5);  // changed during the delay: the tween starts from here
    advance(0.25);
    // The update that lands exactly on the end of the delay is the first step, at elapsed zero, so
    // alpha keeps the 0.5 set above.
    EXPECT_EQ(steps, 1);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.5);
    advance(0.5);
    // Half a second into the tween, alpha is 0.5 + (0 − 0.5) × 0.25 = 0.375.
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.375);
}

TEST_F(Tweening, CompletesOnceAtItsEndValue)
{
    std::vector<double> seen;
    int completions = 0;
    sprite->setAlpha(0.0);
    Actuate::tween(sprite, 0.5, {{"alpha", 1.0}})
        .ease(Quad::easeIn)
        .onUpdate([&] { seen.push_back(sprite->alpha()); })
        .onComplete([&] {
            ++completions;
            EXPECT_EQ(sprite->alpha(), 1.0);
        });
    // 0.25 s of a 0.5 s quad in is k 0.5, which gives 0.25. The next advance overshoots the end
    // and must land on 1.0 exactly before onComplete runs.
    advance(0.25);
    advance(0.5);
    advance(0.5);
    EXPECT_EQ(completions, 1);
    // A finished tween takes no more steps, so seen keeps only two values.
    EXPECT_EQ(seen, (std::vector<double>{0.25, 1.0}));
}

TEST_F(Tweening, ZeroDurationEndsAtTheNextUpdate)
{
    int completions = 0;
    Actuate::tween(sprite, 0.0, {{"y", 7.0}}).onComplete([&] { ++completions; });
    // With zero duration, a single update with no time passed writes the end value and completes.
    Actuate::update();
    EXPECT_EQ(sprite->y(), 7.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, RepeatsWithReflectionAndCompletesAfterTheLastCycle)
{
    int completions = 0;
    sprite->setAlpha(0.0);
    // repeat(2) means three cycles in all, and reflect() makes the middle one run from the end
    // back to the start.
    Actuate::tween(sprite, 1.0, {{"alpha", 1.0}}).ease(Quad::easeIn).repeat(2).reflect().onComplete([&] {
        ++completions;
    });
    // At 1.75 s the backward cycle is at k 0.75, so the curve is read at 1 − 0.75 = 0.25, which
    // gives 0.0625. At 3.5 s the third cycle has ended forward, on 1.0.
    const std::vector<TimedValue> table{
        {0.5, 0.25},                  // forward
        {1.5, 0.25},                  // backward: 1 - 0.5, eased
        {1.75, 0.0625}, {2.5, 0.25},  // forward again
        {3.5, 1.0},                   // past the last cycle: its end
    };
    double now = 0.0;
    for (const TimedValue& row : table) {
        advance(row.at - now);
        now = row.at;
        EXPECT_DOUBLE_EQ(sprite->alpha(), row.alpha) << "at " << row.at;
        // Completion fires once, only after the third cycle ends at 3 s.
        EXPECT_EQ(completions, row.at > 3.0 ? 1 : 0) << "at " << row.at;
    }
}

TEST_F(Tweening, FinishedTweenIsExactlyAtItsEndWhateverItsCurveGivesThere)
{
    const EndCase table[] = {
        {"expo out", Expo::easeOut, 1.0, 0.0, false},      {"expo out", Expo::easeOut, 0.0, 1.0, false},
        {"quad in", Quad::easeIn, 1.0, 0.0, false},        {"quad in", Quad::easeIn, 0.0, 1.0, false},
        {"quad out", Quad::easeOut, 1.0, 0.0, false},      {"quad out", Quad::easeOut, 0.0, 1.0, false},
        {"quad in-out", Quad::easeInOut, 1.0, 0.0, false}, {"quad in-out", Quad::easeInOut, 0.0, 1.0, false},
        {"quart in", Quart::easeIn, 1.0, 0.0, false},      {"quart in", Quart::easeIn, 0.0, 1.0, false},
        {"sine in", Sine::easeIn, 1.0, 0.0, false},        {"sine in", Sine::easeIn, 0.0, 1.0, false},
        {"sine in", Sine::easeIn, 0.3, 0.9, true},         {"quart in", Quart::easeIn, 0.3, 0.9, true},
    };
    for (const EndCase& row : table) {
        SCOPED_TRACE(std::string(row.curve) + " from " + std::to_string(row.from) + " to " + std::to_string(row.to));
        auto faded = std::make_shared<pf::display::Sprite>();
        faded->setAlpha(row.from);
        int completions = 0;
        // The handle kept from tween() still configures the tween, so the repeat and reflect set
        // below take effect before any update runs.
        auto actuator =
            Actuate::tween(faded, 0.7, {{"alpha", row.to}}).ease(row.ease).onComplete([&] { ++completions; });
        if (row.reflected)
            actuator.repeat(1).reflect();
        // Two seconds of frames at the game's rate: past the end, which no frame falls on.
        for (int frame = 0; frame < 124; ++frame)
            advance(1.0 / 62.0);
        // 0.7 × 62 = 43.4, so the end falls between frames. The value must still be the exact end,
        // whatever the curve returns near 1 in floating point. The reflected cases last 1.4 s and
        // end on from.
        EXPECT_EQ(completions, 1);
        const double end = row.reflected ? row.from : row.to;
        EXPECT_EQ(faded->alpha(), end) << "off by " << faded->alpha() - end;
    }
}

TEST_F(Tweening, ReflectedSingleRepeatEndsBackAtTheStart)
{
    sprite->setY(10);
    // Two one-second cycles run, up to 20 and back down, so y is exactly 10 again long before five
    // seconds pass.
    Actuate::tween(sprite, 1.0, {{"y", 20.0}}).repeat(1).reflect();
    advance(5.0);
    EXPECT_EQ(sprite->y(), 10.0);
}

TEST_F(Tweening, RepeatWithoutReflectionRestartsEachCycle)
{
    sprite->setX(0);
    // repeat(3) gives four cycles, each restarting from 0. At 2.5 s the third cycle is at k 0.5,
    // so x = 8 × 0.25 = 2.
    Actuate::tween(sprite, 1.0, {{"x", 8.0}}).ease(Quad::easeIn).repeat(3);
    advance(2.5);
    EXPECT_DOUBLE_EQ(sprite->x(), 2.0);
}

TEST_F(Tweening, EndlessRepeatNeverCompletes)
{
    int completions = 0;
    sprite->setY(0);
    // repeat() with no count keeps cycling, so onComplete is never reached.
    Actuate::tween(sprite, 0.25, {{"y", -12.0}}).ease(Quad::easeOut).repeat().reflect().onComplete([&] {
        ++completions;
    });
    for (int frame = 0; frame < 400; ++frame)
        advance(1.0 / 64.0);
    EXPECT_EQ(completions, 0);
    advance(0.0625);  // 6.3125 s: a quarter into cycle 25, which runs backwards
    // 6.3125 / 0.25 = 25.25, so cycle 25 runs backwards. At k 0.25 the curve is read at 0.75, and
    // quad out gives 1 − 0.25² = 0.9375. Steps of 1/64 s are exact in binary, so the clock does
    // not drift.
    EXPECT_DOUBLE_EQ(sprite->y(), -12.0 * 0.9375);
}

TEST_F(Tweening, NewTweenOfAPropertyStopsTheRunningOneWithoutItsCompletion)
{
    int firstDone = 0;
    int firstSteps = 0;
    int secondDone = 0;
    sprite->setAlpha(0.0);
    Actuate::tween(sprite, 1.0, {{"alpha", 1.0}}).ease(Quad::easeIn).onUpdate([&] { ++firstSteps; }).onComplete([&] {
        ++firstDone;
    });
    advance(0.5);
    ASSERT_EQ(firstSteps, 1);
    // This tween has the same target and property, so it stops the first one, which has reached
    // 0.25, and starts from there.
    Actuate::tween(sprite, 1.0, {{"alpha", 0.0}}).ease(Quad::easeIn).onComplete([&] { ++secondDone; });
    advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.25 - 0.25 * 0.25);  // the new tween, from 0.25
    advance(1.0);
    // The first tween took no step after it was overwritten, and it never completed.
    EXPECT_EQ(firstSteps, 1);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(sprite->alpha(), 0.0);
}

TEST_F(Tweening, OverwriteAlsoStopsATweenStillInItsDelay)
{
    int firstDone = 0;
    // This tween is still waiting out its 2 s delay when it is overwritten, and it must not wake
    // up later and fade alpha to 0.
    Actuate::tween(sprite, 0.5, {{"alpha", 0.0}}).delay(2.0).onComplete([&] { ++firstDone; });
    Actuate::tween(sprite, 0.5, {{"alpha", 0.5}});
    advance(5.0);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(sprite->alpha(), 0.5);
}

TEST_F(Tweening, OverwriteSparesOtherPropertiesAndOtherTargets)
{
    auto other = std::make_shared<pf::display::Sprite>();
    int done = 0;
    Actuate::tween(sprite, 1.0, {{"x", 10.0}}).onComplete([&] { ++done; });
    Actuate::tween(other, 1.0, {{"alpha", 0.0}}).onComplete([&] { ++done; });
    // Alpha on this sprite overlaps neither the x tween nor the other sprite's alpha tween, so all
    // three tweens complete.
    Actuate::tween(sprite, 1.0, {{"alpha", 0.0}}).onComplete([&] { ++done; });
    advance(1.0);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(sprite->x(), 10.0);
}

TEST_F(Tweening, OverwriteTurnedOffLetsBothRun)
{
    int done = 0;
    // The fourth argument, false, turns overwrite off. Both tweens write x, and the longer one,
    // finishing last, leaves 20.
    Actuate::tween(sprite, 1.0, {{"x", 10.0}}, false).onComplete([&] { ++done; });
    Actuate::tween(sprite, 2.0, {{"x", 20.0}}, false).onComplete([&] { ++done; });
    advance(1.0);
    EXPECT_EQ(done, 1);
    advance(1.0);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(sprite->x(), 20.0);
}

TEST_F(Tweening, TweenOfTheSamePropertyStartedOnCompletionRunsOn)
{
    std::vector<std::string> calls;
    sprite->setAlpha(0.0);
    Actuate::tween(sprite, 1.0, {{"alpha", 1.0}}).onComplete([&] {
        calls.push_back("in");
        // This tween starts from the first tween's completion, on the same property, and must
        // survive the first tween being finished.
        Actuate::tween(sprite, 1.0, {{"alpha", 0.0}}).ease(Quad::easeIn).delay(0.5).onComplete([&] {
            calls.push_back("out");
        });
    });
    advance(1.0);
    EXPECT_EQ(sprite->alpha(), 1.0);
    advance(1.0);
    // One second after the first tween ended, the second has waited its 0.5 s delay and run 0.5 s
    // of quad in: 1 − 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.75);
    advance(0.5);
    EXPECT_EQ(sprite->alpha(), 0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));
}

TEST_F(Tweening, StopLeavesTheTargetWhereItIsWithoutCompletion)
{
    int done = 0;
    int steps = 0;
    sprite->setX(0);
    Actuate::tween(sprite, 1.0, {{"x", 8.0}}).ease(Quad::easeIn).onUpdate([&] { ++steps; }).onComplete([&] { ++done; });
    // Overwrite is off here, yet stop(sprite) still ends this tween along with the x tween.
    Actuate::tween(sprite, 1.0, {{"alpha", 0.0}}, false).onComplete([&] { ++done; });
    advance(0.5);
    Actuate::stop(sprite);
    advance(1.0);
    // x stays where the half-way step left it, 8 × 0.25 = 2, and neither tween completes.
    EXPECT_EQ(sprite->x(), 2.0);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(done, 0);
}

TEST_F(Tweening, StopFromItsOwnStepSkipsItsCompletion)
{
    int done = 0;
    // The single advance overshoots the 0.5 s end, so the step writes x = 8. The callback then
    // stops the tween before its completion runs.
    Actuate::tween(sprite, 0.5, {{"x", 8.0}}).onUpdate([&] { Actuate::stop(sprite); }).onComplete([&] { ++done; });
    advance(1.0);
    EXPECT_EQ(sprite->x(), 8.0);
    EXPECT_EQ(done, 0);
}

TEST_F(Tweening, ChainedSettingsAfterTheEndChangeNothing)
{
    // With zero duration, the first advance finishes this tween, so the handle refers to an ended
    // tween.
    auto actuator = Actuate::tween(sprite, 0.0, {{"x", 1.0}});
    advance(0.1);
    int done = 0;
    actuator.onComplete([&] { ++done; });
    advance(1.0);
    EXPECT_EQ(done, 0);
}
