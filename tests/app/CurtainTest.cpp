/*
 * Tests Curtain, which builds an opaque black picture the size of the stage and fades its alpha
 * with a tween. The tween runs on a fake clock that each test advances by hand.
 */
#include <gtest/gtest.h>

#include "app/Curtain.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/Failure.h"
#include "platform/tween/Actuate.h"
#include "tests/support/FakeClockFixture.h"

namespace {

using CurtainTest = FakeClockFixture<>;

// Fractional stage sizes are cut to whole pixels, so 1280.7 by 800.4 gives 1280 by 800. The
// curtain starts fully visible at the origin with no parent.
TEST_F(CurtainTest, Make_FractionalStage_OpaqueBlackPictureOfWholePixelsAtOrigin)
{
    const auto hide = Curtain::make(1280.7, 800.4);
    ASSERT_TRUE(hide->bitmapData());
    const auto& picture = *hide->bitmapData();
    EXPECT_EQ(picture.width(), 1280);
    EXPECT_EQ(picture.height(), 800);
    EXPECT_FALSE(picture.transparent());
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1279, 0}, std::pair{640, 400}, std::pair{1279, 799}})
        EXPECT_EQ(picture.getPixel32(x, y), 0xFF000000u) << x << "," << y;
    EXPECT_EQ(hide->x(), 0.0);
    EXPECT_EQ(hide->y(), 0.0);
    EXPECT_EQ(hide->alpha(), 1.0);
    EXPECT_EQ(hide->parent(), nullptr);
}

TEST_F(CurtainTest, Make_StageWithoutWholePixel_Fails)
{
    // 0.5 cuts to zero pixels and so fails like 0; the huge size fails too.
    for (const double side : {0.0, 0.5, 1e12})
        EXPECT_THROW(Curtain::make(side, 100.0), pf::Failure) << side;
}

TEST_F(CurtainTest, Fade_FollowsItsEasingToTheEnd)
{
    const auto hide = Curtain::make(64, 32);
    bool done = false;
    // Here the fade aims at alpha 0 over one second; after 1.1 seconds in total the alpha is
    // exactly 0 and the callback has run.
    Curtain::fade(hide, 0.0, 1.0, pf::tween::Quad::easeOut).onComplete([&done] { done = true; });
    advance(0.5);
    // Quad out has covered three quarters of the way at half time.
    EXPECT_NEAR(hide->alpha(), 0.25, 1e-9);
    EXPECT_FALSE(done);
    advance(0.6);
    EXPECT_EQ(hide->alpha(), 0.0);
    EXPECT_TRUE(done);
}

TEST_F(CurtainTest, Fade_StartedDuringAnother_ReplacesItWithoutItsCompletion)
{
    const auto hide = Curtain::make(64, 32);
    bool firstDone = false;
    bool secondDone = false;
    Curtain::fade(hide, 0.0, 2.0, pf::tween::Quad::easeOut).onComplete([&firstDone] { firstDone = true; });
    advance(0.5);
    // The second fade on the same curtain replaces the first: its callback runs and alpha ends at
    // its target of 1, while the first callback never fires.
    Curtain::fade(hide, 1.0, 0.5, pf::tween::Quad::easeIn).onComplete([&secondDone] { secondDone = true; });
    advance(3.0);
    EXPECT_EQ(hide->alpha(), 1.0);
    EXPECT_TRUE(secondDone);
    EXPECT_FALSE(firstDone);
}

}  // namespace
