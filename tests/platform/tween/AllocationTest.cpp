/*
 * Checks that stepping twenty running tweens makes no heap allocation counted as ours once the
 * tweens are under way. Each tween has onUpdate and onComplete callbacks that capture a weak_ptr.
 */
#include "TweenFixture.h"
#include "tests/platform/CountingAllocations.h"

#include <memory>
#include <vector>

using pf::tween::Actuate;

namespace {

class TweenAllocation : public TweenFixture
{};

}  // namespace

TEST_F(TweenAllocation, RunningTweensAllocateNothingPerUpdate)
{
    // Callbacks that hold more than a pointer, as a screen's usually do.
    auto screen = std::make_shared<int>(0);
    int steps = 0;
    std::vector<std::shared_ptr<pf::display::Sprite>> sprites;
    for (int i = 0; i < 20; ++i) {
        auto s = std::make_shared<pf::display::Sprite>();
        Actuate::tween(s, 10.0, {{"x", 100.0}, {"alpha", 0.0}})
            .onUpdate([weak = std::weak_ptr<int>(screen), &steps] {
                if (!weak.expired())
                    ++steps;
            })
            .onComplete([weak = std::weak_ptr<int>(screen)] {});
        sprites.push_back(s);
    }
    // The first update, which reads the start values, runs outside the counted span.
    advance(0.1);
    const counting::Allocations allocations = counting::allocationsOf([&] {
        for (int frame = 0; frame < 10; ++frame)
            advance(1.0 / 62);
    });
    // Each tween steps once in the first update and once per counted frame: 20 × 11 = 220.
    EXPECT_EQ(steps, 20 * 11);
    EXPECT_EQ(allocations.ours, 0) << allocations.whereOursStarted();
}
