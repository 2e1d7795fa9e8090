/*
 * Exercises TweenProxy against a live probe screen. SetUp starts the probe screen and keeps it in
 * screen, so each test can build a proxy on it and step time with advance. The tests then check
 * the proxy's sprite, the objects its copy callback writes into, and when its completion runs.
 * onScreen reads the sprite's place in the screen's layer. TearDown drops the screen before the
 * base fixture tears down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TextBox.h"
#include "app/TweenProxy.h"
#include "platform/display/Sprite.h"
#include "platform/sys/Failure.h"
#include "platform/text/PxTextField.h"
#include "platform/tiles/TileSprite.h"
#include "tests/app/AppFixture.h"
#include "tests/app/FixtureAssets.h"
#include "tests/app/ProbeScreens.h"

namespace {

class TweenProxyTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Probe::reset runs before start, so the probe screen is created after the reset.
        Probe::reset();
        start(ProbeScreen<'A'>::create);
        // Every proxy in these tests is built on this state, and one test disposes it.
        screen = app->state;
    }
    void TearDown() override
    {
        // The fixture's reference goes first, so the state is not held while the base fixture
        // tears the app down.
        screen.reset();
        AppFixture::TearDown();
    }

    // An index below zero is read as the sprite no longer being in the screen's layer.
    bool onScreen(const TweenProxy& proxy) const { return screen->layer->getChildIndex(proxy.sprite()) >= 0; }

    std::shared_ptr<AppState> screen;
};

TEST_F(TweenProxyTest, New_EmptySpriteOnTheScreenWithItsStartValues)
{
    // A nullptr copy target with start alpha 0 and start place (12, 34), which the checks below
    // read back.
    const TweenProxy proxy(*screen, nullptr, 0.0, 12.0, 34.0);
    EXPECT_TRUE(onScreen(proxy));
    EXPECT_EQ(proxy.sprite()->numChildren(), 0);
    EXPECT_EQ(proxy.sprite()->alpha(), 0.0);
    EXPECT_EQ(proxy.sprite()->x(), 12.0);
    EXPECT_EQ(proxy.sprite()->y(), 34.0);
}

TEST_F(TweenProxyTest, Tween_CopiesAlphaIntoEveryTextBoxAtEachStep)
{
    fixture::linkAssets(run);
    fixture::writeBlockFont(run, "ubuntip", 16);
    std::vector<std::shared_ptr<TextBox>> boxes;
    for (const char* text : {"one", "two"}) {
        auto box = std::make_shared<TextBox>("assets/fonts/ubuntip.fnt", "assets/fonts/ubuntip_0.png");
        box->write(std::string(text));
        boxes.push_back(box);
    }
    // alphaInto builds the callback that writes the proxy's alpha into both boxes; the proxy
    // starts at alpha 1.
    const TweenProxy proxy(*screen, TweenProxy::alphaInto(boxes), 1.0);
    proxy.tween(1.0, {{"alpha", 0.0}}).ease(pf::tween::Quad::easeIn);
    // Halfway through a one-second Quad easeIn from 1 to 0: the eased progress is 0.5 squared,
    // 0.25, so alpha is 1 - 0.25 = 0.75.
    advance(0.5);
    for (const auto& box : boxes) {
        EXPECT_NEAR(box->alpha(), 0.75, 1e-9);
        // The text field draws with an alpha of its own: the box's update passes it
        // on.
        EXPECT_NEAR(box->txt->alpha(), 0.75, 1e-9);
    }
    // 0.5 + 0.6 = 1.1 s passes the one-second end, so the last step lands exactly on 0.
    advance(0.6);
    for (const auto& box : boxes)
        EXPECT_EQ(box->txt->alpha(), 0.0);
}

TEST_F(TweenProxyTest, Tween_TileTakesAlphaOrPlaceAndItsLayerIsRendered)
{
    auto faded = std::make_shared<pf::tiles::TileSprite>("face");
    auto moved = std::make_shared<pf::tiles::TileSprite>("mask");
    moved->setX(5.0);
    moved->setY(6.0);
    int renders = 0;
    const auto render = [&renders] { ++renders; };
    const TweenProxy fade(*screen, TweenProxy::alphaInto(faded, render), 0.0);
    // The move proxy starts where the tile stands, (5, 6), so its tween runs from there to (105,
    // -94).
    const TweenProxy move(*screen, TweenProxy::placeInto(moved, render), 1.0, moved->x(), moved->y());
    fade.tween(0.5, {{"alpha", 1.0}});
    move.tween(0.5, {{"x", 105.0}, {"y", -94.0}});
    // 0.6 s outlasts both 0.5 s tweens, so each has reached its end value.
    advance(0.6);
    EXPECT_EQ(faded->alpha(), 1.0);
    EXPECT_EQ(moved->x(), 105.0);
    EXPECT_EQ(moved->y(), -94.0);
    // Copying a place leaves the tile's alpha alone, and the other way round.
    EXPECT_EQ(moved->alpha(), 1.0);
    EXPECT_EQ(faded->x(), 0.0);
    // At least two because each of the two copy callbacks ran render at least once.
    EXPECT_GE(renders, 2);
}

TEST_F(TweenProxyTest, Removing_TakesTheSpriteOffThenRunsTheCompletion)
{
    const TweenProxy proxy(*screen, nullptr, 1.0);
    bool onScreenAtCompletion = true;
    // The callback passed to removing records whether the sprite was still on the layer at the
    // moment it ran.
    proxy.tween(0.3, {{"alpha", 0.0}}).onComplete(proxy.removing([&] { onScreenAtCompletion = onScreen(proxy); }));
    // After 0.2 s the 0.3 s tween is still running; after 0.4 s in all it has ended.
    advance(0.2);
    EXPECT_TRUE(onScreen(proxy));
    advance(0.2);
    EXPECT_FALSE(onScreen(proxy));
    EXPECT_FALSE(onScreenAtCompletion);
    proxy.remove();  // a second removal does nothing
    EXPECT_FALSE(onScreen(proxy));
}

TEST_F(TweenProxyTest, KeptProxy_ChainsASecondTween)
{
    const TweenProxy proxy(*screen, nullptr, 0.0);
    bool done = false;
    // proxy is captured by value, so the chained tween is built on the same proxy once the first
    // tween completes.
    proxy.tween(0.5, {{"alpha", 1.0}}).onComplete([proxy, &done] {
        proxy.tween(0.5, {{"alpha", 0.0}}).delay(2.0).onComplete(proxy.removing([&done] { done = true; }));
    });
    advance(0.6);
    EXPECT_EQ(proxy.sprite()->alpha(), 1.0);
    EXPECT_TRUE(onScreen(proxy));
    // 0.6 + 1.9 = 2.5 s in: the second tween began when the first ended, about 0.5 s, and its 2 s
    // delay runs until about 2.5 s.
    advance(1.9);
    EXPECT_EQ(proxy.sprite()->alpha(), 1.0);  // still in its delay
    EXPECT_FALSE(done);
    // 3.2 s in all passes the delay and the 0.5 s fade after it.
    advance(0.7);
    EXPECT_TRUE(done);
    EXPECT_FALSE(onScreen(proxy));
}

TEST_F(TweenProxyTest, DisposedScreen_StopsTheTweenWithoutCompletionOrCopy)
{
    auto tile = std::make_shared<pf::tiles::TileSprite>("face");
    bool done = false;
    const TweenProxy proxy(*screen, TweenProxy::alphaInto(tile, nullptr), 0.0);
    proxy.tween(1.0, {{"alpha", 1.0}}).onComplete([&done] { done = true; });
    advance(0.1);
    const double reached = tile->alpha();
    // The alpha reached after 0.1 s is read first, so the check below shows that no later step
    // copied into the tile.
    screen->dispose();
    advance(2.0);
    EXPECT_FALSE(done);
    EXPECT_EQ(tile->alpha(), reached);
}

TEST_F(TweenProxyTest, CopyIntoNoTile_Fails)
{
    // Both factories throw pf::Failure when given a null tile.
    EXPECT_THROW(TweenProxy::alphaInto(nullptr, nullptr), pf::Failure);
    EXPECT_THROW(TweenProxy::placeInto(nullptr, nullptr), pf::Failure);
}

}  // namespace
