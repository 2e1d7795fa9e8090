/*
 * Checks that a Stage turns input into display events for its listeners: mouse, focus, window
 * resize, quit, keys and a virtual controller. It also checks that a window fitted into limited
 * room keeps the stage's own size while mapping the mouse and the picture through the scale. Most
 * tests use the fixture's 64 x 48 headless stage, add listeners that record event types or
 * positions, inject input, and call step() once before checking. Injected input goes through SDL's
 * event queue, as the shrunk-window test sees by peeking it there, and reaches listeners during
 * step(). The helpers below build fitted stages directly and push raw SDL motion to see where a
 * window point lands on the stage.
 */
#include "HeadlessStage.h"

#include "platform/display/BitmapData.h"
#include "platform/display/JoystickEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/VirtualPad.h"
#include "platform/sys/Failure.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using pf::display::Event;
using pf::display::JoystickEvent;
using pf::display::MouseEvent;
using pf::display::Stage;
using pf::display::VirtualPad;

namespace {

// Each test gets a fresh stage and an empty list of the event types its listeners saw, in delivery
// order.
class StageInput : public ::testing::Test
{
protected:
    std::unique_ptr<Stage> stage = makeHeadlessStage(64, 48);
    std::vector<std::string> types;

    // Every type listed shares the one `types` list, so the relative order of different event
    // kinds can be compared.
    void record(std::initializer_list<const char*> eventTypes)
    {
        for (const char* type : eventTypes)
            stage->addEventListener(type, [this](Event& e) { types.push_back(e.type); });
    }
};

// One controller event as a listener saw it; the pad test compares all four fields of the last
// event after each action.
struct PadRecord
{
    std::string type;
    int id;
    double x;
    double y;
};

// A headless stage of 64 x 48 whose window must fit in `room` points.
pf::display::StageOptions shrunkOptions(pf::display::Extent room)
{
    pf::display::StageOptions options;
    options.width = 64;
    options.height = 48;
    options.headless = true;
    // fitInto limits only the window; the tests using this check that the stage stays 64 x 48.
    options.fitInto = room;
    return options;
}

// The stage positions of one frame's mouse moves, after the system reports one at (x, y) of
// the window.
std::vector<std::vector<double>> stagePointsOfWindowMove(Stage& stage, int x, int y)
{
    // The listener stays registered after this returns, so the list lives in shared ownership
    // rather than on this frame, where a later motion would write through a dangling reference.
    const auto seen = std::make_shared<std::vector<std::vector<double>>>();
    stage.addEventListener(MouseEvent::MOUSE_MOVE, [seen](Event& e) {
        const auto& m = static_cast<MouseEvent&>(e);
        seen->push_back({m.stageX, m.stageY});
    });
    // A raw SDL motion in window points, not injectMouse, so what is measured is the stage's own
    // mapping from window to stage.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    // SDL_PushEvent returns 1 when the event was queued; on failure the step still runs and the
    // result comes back empty.
    if (SDL_PushEvent(&motion) != 1)
        ADD_FAILURE() << SDL_GetError();
    stage.step();
    return *seen;
}

}  // namespace

TEST_F(StageInput, MouseEventsCarryStagePositions)
{
    std::vector<std::vector<double>> seen;
    for (const char* type : {MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP})
        stage->addEventListener(type, [&](Event& e) {
            const auto& m = static_cast<MouseEvent&>(e);
            seen.push_back({m.stageX, m.stageY});
            types.push_back(e.type);
        });
    // Three injections before a single step come out in injection order, each with the position it
    // was given.
    stage->injectMouse(Stage::MouseAction::Move, 10, 20);
    stage->injectMouse(Stage::MouseAction::Down, 11, 21);
    stage->injectMouse(Stage::MouseAction::Up, 12, 22);
    stage->step();
    EXPECT_EQ(types, (std::vector<std::string>{"mouseMove", "mouseDown", "mouseUp"}));
    EXPECT_EQ(seen, (std::vector<std::vector<double>>{{10, 20}, {11, 21}, {12, 22}}));
}

TEST_F(StageInput, FocusChangesGiveActivateAndDeactivate)
{
    record({Event::ACTIVATE, Event::DEACTIVATE});
    // Losing focus before regaining it must give deactivate before activate within one step.
    stage->injectFocus(false);
    stage->injectFocus(true);
    stage->step();
    EXPECT_EQ(types, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(StageInput, ResizingTheWindowChangesTheStageSizeAndTellsListeners)
{
    record({Event::RESIZE});
    stage->resizeWindow(80, 60);
    stage->step();
    EXPECT_EQ(types, (std::vector<std::string>{"resize"}));
    EXPECT_EQ(stage->stageWidth(), 80);
    EXPECT_EQ(stage->stageHeight(), 60);
    // The captured frame follows the new stage size, so it is 80 wide rather than the original 64.
    EXPECT_EQ(stage->capture()->width(), 80);
}

TEST_F(StageInput, QuitRequestCallsTheHookOrClosesTheStage)
{
    // With no quit hook set, a quit request closes the stage.
    stage->injectQuit();
    stage->step();
    EXPECT_TRUE(stage->isClosed());

    auto other = makeHeadlessStage();
    int hooked = 0;
    // With a hook set, the request calls it once and leaves the stage open.
    other->setQuitHook([&] { ++hooked; });
    other->injectQuit();
    other->step();
    EXPECT_EQ(hooked, 1);
    EXPECT_FALSE(other->isClosed());
}

TEST(StageSignals, ATerminatingSignalEndsAHeadlessProgramAtOnce)
{
    // The threadsafe style re-runs the test binary for the child process, which keeps SDL's
    // threads out of a forked copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit codes 2 and 3 only record what step() saw; either one means the process outlived
    // SIGTERM, which fails the KilledBySignal check.
    EXPECT_EXIT(
        {
            auto stage = makeHeadlessStage();
            std::raise(SIGTERM);
            stage->step();
            std::exit(stage->isClosed() ? 2 : 3);
        },
        testing::KilledBySignal(SIGTERM), "");
}

TEST_F(StageInput, InputEventsComeBeforeTheFrameEvent)
{
    // The key injected before the step must reach listeners before that step's enterFrame.
    record({pf::display::KeyboardEvent::KEY_DOWN, Event::ENTER_FRAME});
    stage->injectKey(32, true);  // Space
    stage->step();
    EXPECT_EQ(types, (std::vector<std::string>{"keyDown", "enterFrame"}));
}

TEST_F(StageInput, InputListenerErrorsGoToTheErrorHandler)
{
    std::vector<std::string> reports;
    // The handler receives the thrown exception as an exception_ptr and keeps its text.
    stage->setErrorHandler([&](std::exception_ptr e) { reports.push_back(pf::describe(e)); });
    stage->addEventListener(pf::display::KeyboardEvent::KEY_DOWN, [](Event&) { throw pf::Failure("key failed"); });
    record({Event::ENTER_FRAME});
    stage->injectKey(97, true);  // A
    stage->step();
    EXPECT_EQ(reports, (std::vector<std::string>{"key failed"}));
    // The failing key listener does not stop the step: enterFrame is still delivered after the
    // error is reported.
    EXPECT_EQ(types, (std::vector<std::string>{"enterFrame"}));
}

TEST_F(StageInput, VirtualPadSticksAndButtonsReachTheStage)
{
    std::vector<PadRecord> seen;
    for (const char* type : {JoystickEvent::AXIS_MOVE, JoystickEvent::BUTTON_DOWN, JoystickEvent::BUTTON_UP})
        stage->addEventListener(type, [&](Event& e) {
            const auto& j = static_cast<JoystickEvent&>(e);
            seen.push_back({j.type, j.id, j.x, j.y});
        });
    VirtualPad pad;
    stage->step();  // the stage opens the new controller

    // Each row holds a label for failure messages, an action on the pad and the last event that
    // action should produce; earlier events of the same step are not checked. Buttons A, B, X and
    // Y arrive with ids 0 to 3, and the d-pad arrives as axis moves of -1 or +1, the same as the
    // stick.
    const struct
    {
        const char* what;
        std::function<void()> act;
        PadRecord last;
    } steps[] = {
        {"stick left", [&] { pad.setStick(-1.0, 0.0); }, {"axisMove", 0, -1.0, 0.0}},
        {"stick down", [&] { pad.setStick(0.0, 1.0); }, {"axisMove", 0, 0.0, 1.0}},
        {"stick part way", [&] { pad.setStick(0.5, -0.95); }, {"axisMove", 0, 0.5, -0.95}},
        {"A pressed", [&] { pad.setButton(VirtualPad::A, true); }, {"buttonDown", 0, 0, 0}},
        {"A released", [&] { pad.setButton(VirtualPad::A, false); }, {"buttonUp", 0, 0, 0}},
        {"B pressed", [&] { pad.setButton(VirtualPad::B, true); }, {"buttonDown", 1, 0, 0}},
        {"X pressed", [&] { pad.setButton(VirtualPad::X, true); }, {"buttonDown", 2, 0, 0}},
        {"Y pressed", [&] { pad.setButton(VirtualPad::Y, true); }, {"buttonDown", 3, 0, 0}},
        {"pad left", [&] { pad.setButton(VirtualPad::DPAD_LEFT, true); }, {"axisMove", 0, -1.0, 0.0}},
        {"pad left and up", [&] { pad.setButton(VirtualPad::DPAD_UP, true); }, {"axisMove", 0, -1.0, -1.0}},
        {"pad left released", [&] { pad.setButton(VirtualPad::DPAD_LEFT, false); }, {"axisMove", 0, 0.0, -1.0}},
        {"pad down",
         [&] {
             // Up is released before down is pressed, and left was released a row earlier, so the
             // reading goes from (0, -1) to (0, 1).
             pad.setButton(VirtualPad::DPAD_UP, false);
             pad.setButton(VirtualPad::DPAD_DOWN, true);
         },
         {"axisMove", 0, 0.0, 1.0}},
        {"pad right",
         [&] {
             // The same swap sideways: with down released and right pressed, the last reading is
             // (1, 0).
             pad.setButton(VirtualPad::DPAD_DOWN, false);
             pad.setButton(VirtualPad::DPAD_RIGHT, true);
         },
         {"axisMove", 0, 1.0, 0.0}},
    };
    for (const auto& s : steps) {
        // Clearing before each action makes seen.back() belong to that action alone.
        seen.clear();
        s.act();
        stage->step();
        // ASSERT ends the loop at the first silent action, since each later row builds on the pad
        // state left by the earlier ones.
        ASSERT_FALSE(seen.empty()) << s.what;
        const PadRecord& last = seen.back();
        EXPECT_EQ(last.type, s.last.type) << s.what;
        EXPECT_EQ(last.id, s.last.id) << s.what;
        // Compared with a tolerance, as positions such as 0.5 and -0.95 need not come back bit for
        // bit.
        EXPECT_NEAR(last.x, s.last.x, 1e-4) << s.what;
        EXPECT_NEAR(last.y, s.last.y, 1e-4) << s.what;
    }
}

TEST_F(StageInput, UnpluggedPadIsForgotten)
{
    int events = 0;
    stage->addEventListener(JoystickEvent::BUTTON_DOWN, [&](Event&) { ++events; });
    {
        // The inner scope destroys this pad, which unplugs it; its A press is the first counted
        // event.
        VirtualPad pad;
        stage->step();
        pad.setButton(VirtualPad::A, true);
        stage->step();
    }
    // This step lets the stage see the removal before a second pad appears.
    stage->step();
    VirtualPad second;
    stage->step();
    second.setButton(VirtualPad::B, true);
    stage->step();
    // Two means the second pad's B reached listeners after the first pad was gone: one press from
    // each pad.
    EXPECT_EQ(events, 2);
}

TEST(StageWindow, OnTheDummyDriverKeepsItsSizeForThereIsNoScreenToFit)
{
    // Its made-up display is smaller than the window: a window fitted to it would map a point of
    // the window elsewhere on the stage.
    pf::display::StageOptions options;
    options.width = 1280;
    options.height = 800;
    Stage stage(options);
    // The 1280 x 800 window is kept, so window point (600, 300) lands on stage point (600, 300).
    EXPECT_EQ(stagePointsOfWindowMove(stage, 600, 300), (std::vector<std::vector<double>>{{600, 300}}));
}

TEST(StageInShrunkWindow, LeavesRoomForTheWindowsFrame)
{
    // 40 x 40 points of room, the frame taking 8 across and 16 down: the window is 32 x 24,
    // half the stage, where without its frame it would be 40 x 30.
    pf::display::StageOptions options = shrunkOptions({40, 40});
    options.frame = pf::display::Extent{8, 16};
    Stage stage(options);
    EXPECT_EQ(stage.stageWidth(), 64);
    EXPECT_EQ(stage.stageHeight(), 48);
    // At half scale, window point (16, 12) maps to (32, 24), the middle of the 64 x 48 stage.
    EXPECT_EQ(stagePointsOfWindowMove(stage, 16, 12), (std::vector<std::vector<double>>{{32, 24}}));
}

TEST(StageInShrunkWindow, KeepsItsSizeAndMapsTheMouseThroughTheScale)
{
    // 32 x 32 points of room: 64 x 48 halved is 32 x 24, which fits, so the window is half the
    // stage.
    Stage stage(shrunkOptions({32, 32}));
    EXPECT_EQ(stage.stageWidth(), 64);
    EXPECT_EQ(stage.stageHeight(), 48);

    std::vector<std::vector<double>> seen;
    for (const char* type : {MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_DOWN})
        stage.addEventListener(type, [&](Event& e) {
            const auto& m = static_cast<MouseEvent&>(e);
            seen.push_back({m.stageX, m.stageY});
        });
    stage.injectMouse(Stage::MouseAction::Move, 10, 20);
    stage.injectMouse(Stage::MouseAction::Down, 60, 46);
    // The stage's window, named by the event it has just queued.
    SDL_Event queued{};
    // SDL_PEEKEVENT leaves the motion in the queue, so the following step still delivers it; only
    // its window id is read here.
    ASSERT_EQ(SDL_PeepEvents(&queued, 1, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION), 1) << SDL_GetError();
    SDL_Window* window = SDL_GetWindowFromID(queued.motion.windowID);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    stage.step();
    // Both positions come back exactly as injected, although the window is half the stage's size.
    EXPECT_EQ(seen, (std::vector<std::vector<double>>{{10, 20}, {60, 46}}));

    // The picture is drawn at the stage's size, whatever the window's.
    auto square = std::make_shared<pf::display::Sprite>();
    square->graphics().beginFill(0xFF0000, 1.0);
    // The square covers stage pixels (40, 30) to (60, 40): (50, 35) lies inside it and (30, 35)
    // lies on the opaque black background left of it.
    square->graphics().drawRect(40, 30, 20, 10);
    stage.addChild(square);
    const auto frame = stage.capture();
    EXPECT_EQ(frame->width(), 64);
    EXPECT_EQ(frame->height(), 48);
    EXPECT_EQ(frame->getPixel32(50, 35), 0xFFFF0000u);
    EXPECT_EQ(frame->getPixel32(30, 35), 0xFF000000u);

    // And shown scaled to the window, 32 x 24: the square is at (20, 15) to (30, 20) there.
    stage.step();
    // The step has presented the frame to the window, whose surface is read back at window size.
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr) << SDL_GetError();
    ASSERT_EQ(shown->w, 32);
    ASSERT_EQ(shown->h, 24);
    // The pixel reader below loads each pixel as one 32-bit word, so it needs 4 bytes per pixel.
    ASSERT_EQ(shown->format->BytesPerPixel, 4);
    // Finds the row through the pitch, which may be wider than w times 4, decodes the x-th pixel
    // through the surface's own format and packs it as 0xRRGGBB, with no alpha.
    const auto shownRgb = [shown](int x, int y) {
        const auto* row = static_cast<const Uint8*>(shown->pixels) + y * shown->pitch;
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], shown->format, &r, &g, &b);
        return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
    };
    // (25, 17) lies within the square's shown span of (20, 15) to (30, 20); (15, 17) lies left of
    // it.
    EXPECT_EQ(shownRgb(25, 17), 0xFF0000u);
    EXPECT_EQ(shownRgb(15, 17), 0x000000u);
}
