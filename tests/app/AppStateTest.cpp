/*
 * Tests what every screen shares, using small AppState subclasses and the probe screens. It checks
 * what a failed init leaves behind and when the paper cover is laid. It checks that the paper
 * spans the stage above the screen's own children and how the input counters switch between pad
 * and keyboard. It also checks the transition that next() passes through, and that dispose stops a
 * screen's tweens and listeners and takes its layer off the application.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "FixtureAssets.h"
#include "ProbeFixture.h"
#include "platform/display/Event.h"
#include "platform/display/JoystickEvent.h"
#include "platform/display/KeyboardEvent.h"

namespace {

using pf::display::KeyboardEvent;

// Adds a picture to its layer in init, then fails.
class FailingInit : public AppState
{
public:
    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<FailingInit>(app); }
    void init() override
    {
        // The child is added before the throw, so the test can see what a half-built layer keeps.
        addChild(std::make_shared<pf::display::Sprite>());
        throw pf::Failure("no init");
    }
};

// Adds one picture to its layer in init.
class OnePicture : public AppState
{
public:
    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<OnePicture>(app); }
    void init() override
    {
        picture = std::make_shared<pf::display::Sprite>();
        addChild(picture);
    }
    std::shared_ptr<pf::display::Sprite> picture;
};

// Starts a tween with a completion and a stage listener, both its own.
class Busy : public AppState
{
public:
    // Static so they outlive the disposed screen; each test zeroes them before starting Busy.
    static inline int completions = 0;
    static inline int heard = 0;
    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<Busy>(app); }
    void init() override
    {
        auto target = std::make_shared<pf::display::Sprite>();
        addChild(target);
        // The tween lasts 1 s, so a 0.5 s frame leaves it running.
        pf::tween::Actuate::tween(target, 1.0, {{"alpha", 0.0}}).onComplete([] { ++completions; });
        // The listener carries the screen's tag(), which is what the dispose test expects to see
        // removed.
        pf::display::Lib::stage()->addEventListener(
            "custom", [](pf::display::Event&) { ++heard; }, tag());
    }
};

class AppStateTest : public ProbeFixture
{
protected:
    AppState& screen() { return *app->state; }
};

TEST_F(AppStateTest, FailedInitLeavesACurrentScreenWithoutPaper)
{
    start(PlainScreen::create);
    // Loaded with no paper asset, laying the paper would fail; the single child left shows it is
    // skipped after a failed init.
    App::loaded = true;  // no paper asset: laying it would fail
    app->setState(FailingInit::create);
    try {
        // The application raises App::Report once the failed screen has stayed a frame; catching
        // it lets the test inspect what remains.
        step();  // the application object reports it once it has stayed a frame
    } catch (const App::Report&) {
    }
    ASSERT_NE(dynamic_cast<FailingInit*>(app->state.get()), nullptr);
    EXPECT_FALSE(screen().initDone);
    EXPECT_EQ(pf::describe(screen().initError), "no init");
    // Only init's own child remains, and the layer stays at index 0 of the application.
    EXPECT_EQ(screen().layer->numChildren(), 1);
    EXPECT_EQ(app->getChildIndex(screen().layer), 0);
}

TEST_F(AppStateTest, NoPaperBeforeLoading)
{
    // A paper asset exists but App::loaded is still false, so none is laid.
    fixture::addPaper(root);
    start(OnePicture::create);
    EXPECT_TRUE(screen().initDone);
    EXPECT_EQ(screen().layer->numChildren(), 1);
}

// Frame sizes of the paper asset: smaller than the stage, of another aspect, and equal to it.
struct PaperCase
{
    int frameWidth;
    int frameHeight;
};

// Names each case in gtest output as width x height.
void PrintTo(const PaperCase& c, std::ostream* out)
{
    *out << c.frameWidth << " x " << c.frameHeight;
}

class Paper : public AppStateTest, public ::testing::WithParamInterface<PaperCase>
{};

TEST_P(Paper, CoversExactlyTheStageAboveWhatInitMade)
{
    fixture::addPaper(root, GetParam().frameWidth, GetParam().frameHeight);
    App::loaded = true;
    start(OnePicture::create);
    // Init's picture comes first and the paper lies on top.
    ASSERT_EQ(screen().layer->numChildren(), 2);
    EXPECT_EQ(screen().layer->getChildAt(0), static_cast<OnePicture&>(screen()).picture);
    const pf::display::Bounds bounds = screen().layer->getChildAt(1)->localBounds();
    // Whatever the frame size, the paper's bounds are exactly 0..1280 by 0..800, within 1e-9 for
    // the scaling arithmetic.
    EXPECT_NEAR(bounds.minX, 0.0, 1e-9);
    EXPECT_NEAR(bounds.minY, 0.0, 1e-9);
    EXPECT_NEAR(bounds.maxX, 1280.0, 1e-9);
    EXPECT_NEAR(bounds.maxY, 800.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Frames, Paper, ::testing::Values(PaperCase{64, 40}, PaperCase{30, 50}, PaperCase{1280, 800}));

TEST_F(AppStateTest, ThirdPadEventSwitchesToPadMode)
{
    start(PlainScreen::create);
    // A button and a left are two pad events: gamepadIndex counts them to 2 without switching.
    screen().onButton(0);
    screen().onLeft();
    EXPECT_FALSE(App::USING_JOYSTICK);
    EXPECT_EQ(screen().gamepadIndex, 2);
    // The third pad event switches to pad mode and resets the count; more pad events in pad mode
    // leave it at 0.
    screen().onDown();
    EXPECT_TRUE(App::USING_JOYSTICK);
    EXPECT_EQ(screen().gamepadIndex, 0);
    screen().onUp();
    screen().onRight();
    EXPECT_EQ(screen().gamepadIndex, 0);
}

TEST_F(AppStateTest, FourthKeySwitchesToKeyboardWhateverTheMode)
{
    start(PlainScreen::create);
    // In keyboard mode four keys reset keyboardIndex to 0; in pad mode three keys are not enough
    // and the fourth switches back.
    KeyboardEvent key(KeyboardEvent::KEY_DOWN, 65);
    for (int i = 0; i < 4; ++i)
        screen().onKeyDown(key);
    EXPECT_FALSE(App::USING_JOYSTICK);
    EXPECT_EQ(screen().keyboardIndex, 0);
    App::USING_JOYSTICK = true;
    for (int i = 0; i < 3; ++i)
        screen().onKeyDown(key);
    EXPECT_TRUE(App::USING_JOYSTICK);
    screen().onKeyDown(key);
    EXPECT_FALSE(App::USING_JOYSTICK);
}

TEST_F(AppStateTest, EveryScreenCountsFromZero)
{
    start(PlainScreen::create);
    screen().onButton(0);
    screen().onButton(0);
    // The new screen's counter starts at 0, so one button after the old screen's two counts 1 and
    // does not switch.
    app->setState(PlainScreen::create);
    step();
    screen().onButton(0);
    EXPECT_FALSE(App::USING_JOYSTICK);
    EXPECT_EQ(screen().gamepadIndex, 1);
}

TEST_F(AppStateTest, PadEventsFromTheStageCount)
{
    start(PlainScreen::create);
    pf::sys::Clock::advance(1.0);
    pf::display::JoystickEvent button(pf::display::JoystickEvent::BUTTON_DOWN, 0, 0, 0, 0);
    app->onJoyButtonDown(button);
    app->onJoyButtonDown(button);
    pf::display::JoystickEvent right(pf::display::JoystickEvent::AXIS_MOVE, 0, 0, 1.0, 0);
    // The axis move is the third pad event through the application's joystick handlers, so it
    // switches to pad mode.
    app->onJoyAxisMove(right);
    EXPECT_TRUE(App::USING_JOYSTICK);
}

TEST_F(AppStateTest, NextGoesThroughTheTransitionToTheLastTarget)
{
    start(ScreenA::create);
    step();
    screen().next(ScreenB::create);
    // Two next() calls in one frame: the later target, C, is the one the transition requests.
    screen().next(ScreenC::create);
    step();
    auto* inter = dynamic_cast<AppStateInter*>(app->state.get());
    ASSERT_NE(inter, nullptr);
    EXPECT_EQ(AppStateInter::time, 0.1);
    // 6 frames of 1/62 s are 0.097 s: still waiting; the 7th requests the target.
    for (int frame = 1; frame <= 6; ++frame)
        step();
    EXPECT_EQ(app->state.get(), inter);
    EXPECT_FALSE(inter->done);
    step();
    EXPECT_TRUE(inter->done);
    EXPECT_EQ(app->nextState, ScreenC::create);
    step();
    // B never appears: A is disposed and C initialised directly after the transition.
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A.init", "A.update", "A.dispose", "C.init", "C.update"}));
}

TEST_F(AppStateTest, TransitionRequestsOnlyOnce)
{
    start(ScreenA::create);
    screen().next(ScreenB::create);
    step();
    // A 0.2 s frame passes the 0.1 s wait; clearing nextState then shows that a later frame does
    // not request again.
    step(0.2);
    EXPECT_EQ(app->nextState, ScreenB::create);
    app->nextState = nullptr;
    step();
    EXPECT_EQ(app->nextState, nullptr);
}

TEST_F(AppStateTest, DisposeStopsTheScreensTweensAndListeners)
{
    Busy::completions = 0;
    Busy::heard = 0;
    start(Busy::create);
    pf::display::Event custom("custom");
    stage().dispatchEvent(custom);
    EXPECT_EQ(Busy::heard, 1);
    step(0.5);
    // Halfway through the 1 s tween the screen is replaced, so the 2 s frame would have finished
    // it had dispose not stopped it.
    app->setState(PlainScreen::create);
    step();
    step(2.0);
    EXPECT_EQ(Busy::completions, 0);
    EXPECT_FALSE(stage().hasEventListener("custom"));
}

TEST_F(AppStateTest, ScreenTweensRunToTheirEndWhileItIsCurrent)
{
    Busy::completions = 0;
    start(Busy::create);
    step(0.5);
    // 0.5 + 0.6 s passes the 1 s tween while Busy is current, so its completion runs once.
    step(0.6);
    EXPECT_EQ(Busy::completions, 1);
}

TEST_F(AppStateTest, AddAndRemoveChildUseTheLayer)
{
    start(PlainScreen::create);
    auto first = std::make_shared<pf::display::Sprite>();
    auto second = std::make_shared<pf::display::Sprite>();
    screen().addChild(first);
    screen().addChild(second);
    EXPECT_EQ(screen().layer->getChildIndex(second), 1);
    screen().removeChild(first);
    // Removing the same child a second time removes nothing more.
    screen().removeChild(first);
    EXPECT_EQ(screen().layer->numChildren(), 1);
    screen().dispose();
    // dispose takes the layer off the application, so its index there becomes -1.
    EXPECT_EQ(app->getChildIndex(screen().layer), -1);
}

}  // namespace
