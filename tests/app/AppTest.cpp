/*
 * Exercises the application object through ProbeFixture: start builds it over a fake stage with a
 * first screen, step runs one frame, and Probe::log records every screen call in order so each
 * test can compare whole sequences. The tests cover the frame-rate figures, stage size and HD,
 * centring, pad-axis mapping and its rate limiter, and deferred screen switching. They also cover
 * what each kind of failure does, with or without errors.log, and the remaining duties such as
 * quitting, tilesheets and listeners outliving the object. Switches such as Probe::failing,
 * Probe::requestInInit, App::loaded and App::HD are static, so whether a test sets them before or
 * after start decides which screen call they reach.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProbeFixture.h"
#include "ReportFormat.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"
#include "platform/display/JoystickEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/sys/Date.h"
#include "platform/tiles/SparrowTilesheet.h"

namespace {

using pf::display::JoystickEvent;
using pf::display::KeyboardEvent;
using pf::display::MouseEvent;

// Reads a whole file in binary mode. A file that cannot be opened gives an empty string rather
// than an exception, so checks on errors.log fail on content instead of aborting.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Adds report capture and the errors.log path to the probe fixture.
class AppTest : public ProbeFixture
{
protected:
    // The text of the report that leaves the call, or "" when none does.
    template <class Call> static std::string reportOf(Call&& call)
    {
        try {
            // Only App::Report is caught. Any other exception leaves reportOf and fails the test,
            // so a plain pf::Failure escaping the application shows up as a wrong kind of failure.
            call();
        } catch (const App::Report& report) {
            return report.text();
        }
        return "";
    }

    // The application writes reports here only when error logging is on, so tests also use its
    // absence to show that a report was thrown instead of logged.
    std::string errorLog() const { return run + "/errors.log"; }
};

TEST_F(AppTest, FirstFrameCountsOneFrame)
{
    // Before any frame, the figures hold their defaults.
    start(PlainScreen::create);
    EXPECT_EQ(App::FPS, 60);
    EXPECT_EQ(App::TMOD, 1.0);
    step();
    // One frame stamped within the last second gives FPS 1, and TMOD is 60 / FPS = 60.
    EXPECT_EQ(App::FPS, 1);
    EXPECT_EQ(App::TMOD, 60.0);
}

TEST_F(AppTest, SteadyRateGivesTheRateAndItsFactor)
{
    start(PlainScreen::create);
    // 200 frames of 1/64 s cover 3.125 s, so the one-second window is full and steady.
    for (int i = 0; i < 200; ++i)
        step(1.0 / 64.0);
    // 64 frames a second plus the one stamped exactly a second ago
    EXPECT_EQ(App::FPS, 65);
    // TMOD is 60 / FPS, here 60 / 65, about 0.923.
    EXPECT_DOUBLE_EQ(App::TMOD, 60.0 / 65.0);
}

// --- stage size, high definition, centring ----------------------------------------------

struct HDCase
{
    // Width is a double and height an int32, matching the argument types isHD is called with.
    double width;
    std::int32_t height;
    bool hd;
};

// Lets gtest name each instantiated case by its size instead of dumping raw bytes.
void PrintTo(const HDCase& c, std::ostream* out)
{
    *out << c.width << " x " << c.height;
}

class HighDefinition : public ::testing::TestWithParam<HDCase>
{};

TEST_P(HighDefinition, NeedsAtLeast1600By1000)
{
    EXPECT_EQ(App::isHD(GetParam().width, GetParam().height), GetParam().hd);
}

// Both sides must reach the bound: 1600 x 999 and 1599 x 1200 each miss by one on a single side
// and are refused.
INSTANTIATE_TEST_SUITE_P(Sizes, HighDefinition,
                         ::testing::Values(HDCase{1600, 1000, true}, HDCase{1600, 999, false},
                                           HDCase{1599, 1200, false}, HDCase{2560, 1600, true},
                                           HDCase{1280, 800, false}));

TEST_F(AppTest, ReadsTheStageOnceAndSetsHD)
{
    // The stage size is taken once while start builds the object, and the centre is half of each
    // side.
    start(PlainScreen::create, 1600, 1000);
    EXPECT_EQ(App::instance, app.get());
    EXPECT_EQ(app->stageWidth, 1600.0);
    EXPECT_EQ(app->stageHeight, 1000.0);
    EXPECT_EQ(app->centerX, 800.0);
    EXPECT_EQ(app->centerY, 500.0);
    EXPECT_TRUE(App::HD);

    // A later window resize must not move the stored size, the centre or the HD flag.
    stage().resizeWindow(1000, 700);
    step();
    EXPECT_EQ(app->stageWidth, 1600.0);
    EXPECT_EQ(app->centerY, 500.0);
    EXPECT_TRUE(App::HD);
}

TEST_F(AppTest, SmallStageIsNotHD)
{
    // Set beforehand so the test shows start overwrites the flag rather than only ever setting it.
    App::HD = true;
    start(PlainScreen::create);
    EXPECT_FALSE(App::HD);
}

// The size of an asset, the axis it is centred on, and the expected left or top position.
struct CentreCase
{
    double size;
    bool horizontal;
    std::int32_t position;
};

void PrintTo(const CentreCase& c, std::ostream* out)
{
    *out << "size " << c.size << (c.horizontal ? " across" : " down");
}

// Built on AppFixture rather than AppTest because it needs no report capture.
class CenterAsset : public AppFixture, public ::testing::WithParamInterface<CentreCase>
{};

TEST_P(CenterAsset, DropsTheFractionTowardZero)
{
    start(PlainScreen::create);
    EXPECT_EQ(app->centerAsset(GetParam().size, GetParam().horizontal), GetParam().position);
}

// The position is (stage side - size) / 2 truncated toward zero. For example, (1280 - 101) / 2 =
// 589.5 gives 589, (1280 - 1281) / 2 = -0.5 gives 0 and not -1, and (1280 - 1283) / 2 = -1.5 gives
// -1. Down the 800 height, size 100 gives 350.
INSTANTIATE_TEST_SUITE_P(On1280By800, CenterAsset,
                         ::testing::Values(CentreCase{100, true, 590}, CentreCase{101, true, 589},
                                           CentreCase{1281, true, 0}, CentreCase{1283, true, -1},
                                           CentreCase{100, false, 350}, CentreCase{0, false, 400}));

TEST(Centered, RefusesPositionsOutsideTheIntRange)
{
    // A huge or NaN argument gives a position that does not fit an int, which is refused with
    // pf::Failure rather than converted.
    EXPECT_THROW(App::centered(0, 1e12), pf::Failure);
    EXPECT_THROW(App::centered(0, std::nan("")), pf::Failure);
}

// --- pad axis -----------------------------------------------------------------------------

struct AxisCase
{
    double x;
    double y;
    std::optional<App::Direction> direction;
};

void PrintTo(const AxisCase& c, std::ostream* out)
{
    *out << "x " << c.x << ", y " << c.y;
}

class PadAxis : public ::testing::TestWithParam<AxisCase>
{};

// The horizontal axis is tested first and wins even when y is also past the bound. The bound is
// strict, so 0.9 gives nothing and 0.91 counts; a negative y means Up.
TEST_P(PadAxis, HorizontalFirstStrictThresholds)
{
    EXPECT_EQ(App::axisDirection(GetParam().x, GetParam().y), GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(Axes, PadAxis,
                         ::testing::Values(AxisCase{-0.95, 0.95, App::Direction::Left},
                                           AxisCase{0.95, -0.95, App::Direction::Right},
                                           AxisCase{-0.9, 0.0, std::nullopt}, AxisCase{0.9, 0.9, std::nullopt},
                                           AxisCase{0.0, -0.91, App::Direction::Up},
                                           AxisCase{0.5, 0.91, App::Direction::Down},
                                           AxisCase{0.0, 0.0, std::nullopt}));

// The limiter refuses pad directions for 0.25 s after the object is made and for 0.25 s after each
// accepted one.
TEST_F(AppTest, PadDirectionsAreRepeatedAtMostEveryJoyTimer)
{
    start(ScreenA::create);
    // Full left and full down are past the 0.9 bound; an x of 0.3 maps to no direction.
    JoystickEvent left(JoystickEvent::AXIS_MOVE, 0, 0, -1.0, 0.0);
    JoystickEvent down(JoystickEvent::AXIS_MOVE, 0, 0, 0.0, 1.0);
    JoystickEvent still(JoystickEvent::AXIS_MOVE, 0, 0, 0.3, 0.0);

    pf::sys::Clock::advance(0.2);  // within the limiter's start-up wait
    app->onJoyAxisMove(left);
    pf::sys::Clock::advance(0.05);
    app->onJoyAxisMove(left);  // accepted, 0.25 s after creation
    pf::sys::Clock::advance(0.1);
    app->onJoyAxisMove(down);  // too soon
    pf::sys::Clock::advance(0.15);
    app->onJoyAxisMove(still);  // no direction: the limiter is not restarted
    app->onJoyAxisMove(down);   // 0.25 s after the accepted one
    // Of the five moves, only those at 0.25 s and 0.5 s reach the screen.
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A.init", "A.left", "A.down"}));
}

// --- screen switching -------------------------------------------------------------------

TEST_F(AppTest, FirstScreenIsMadeInsideTheConstructor)
{
    // The constructor runs the first screen's init itself, so after start nothing is pending and
    // its layer is the object's first child.
    start(ScreenA::create);
    EXPECT_EQ(Probe::log, std::vector<std::string>{"A.init"});
    ASSERT_TRUE(app->state);
    EXPECT_TRUE(app->state->initDone);
    EXPECT_EQ(app->nextState, nullptr);
    EXPECT_EQ(app->getChildIndex(app->state->layer), 0);
}

// setState only records a request, so a second call in the same frame replaces the first, and B is
// never made or entered in the history.
TEST_F(AppTest, TwoRequestsInOneFrameMakeOnlyTheLast)
{
    start(ScreenA::create);
    step();
    app->setState(ScreenB::create);
    app->setState(ScreenC::create);
    // The requests themselves call nothing on any screen.
    EXPECT_EQ(Probe::log.back(), "A.update");
    step();
    // The switch runs at the start of the next frame: the old screen is disposed, then the new one
    // inits and gets that frame's update.
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A.init", "A.update", "A.dispose", "C.init", "C.update"}));
    EXPECT_EQ(app->getChildIndex(app->state->layer), 0);
    // The old layer has been removed, leaving only C's.
    EXPECT_EQ(app->numChildren(), 1);
    EXPECT_EQ(app->history, (std::vector<ScreenClass>{ScreenA::create, ScreenC::create}));
}

TEST_F(AppTest, RequestFromInitWaitsForTheNextFrame)
{
    start(ScreenA::create);
    // B's init will request C while the switch to B is still in progress.
    Probe::requestInInit = ScreenC::create;
    app->setState(ScreenB::create);
    step();
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A.init", "A.dispose", "B.init", "B.update"}));
    // The request from inside init is kept for the next frame rather than acted on at once, so B
    // still gets its update.
    EXPECT_EQ(app->nextState, ScreenC::create);
    Probe::requestInInit = nullptr;
    step();
    EXPECT_EQ(Probe::log.back(), "C.update");
    // The switch to C is B.dispose, C.init, C.update, the last three entries.
    EXPECT_EQ(Probe::log.at(Probe::log.size() - 3), "B.dispose");
    EXPECT_EQ(app->history, (std::vector<ScreenClass>{ScreenA::create, ScreenB::create, ScreenC::create}));
}

TEST_F(AppTest, RequestFromTheFirstScreensInitWaitsToo)
{
    // The first screen is made inside the constructor, and a request from its init waits for the
    // first frame in the same way.
    Probe::requestInInit = ScreenB::create;
    start(ScreenA::create);
    Probe::requestInInit = nullptr;
    EXPECT_EQ(Probe::log, std::vector<std::string>{"A.init"});
    EXPECT_EQ(app->nextState, ScreenB::create);
    step();
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A.init", "A.dispose", "B.init", "B.update"}));
}

TEST_F(AppTest, FailedCreationKeepsTheDisposedScreenWithoutRetryOrSecondDispose)
{
    start(ScreenA::create);
    const std::shared_ptr<AppState> first = app->state;
    // Per the comment, this makes the new screen's background lookup fail, so the switch fails
    // after A has been disposed.
    App::loaded = true;  // the new screen's paper background cannot be found
    app->setState(ScreenB::create);
    const std::string report = reportOf([&] { step(); });
    EXPECT_NE(report.find("is unknown"), std::string::npos) << report;
    // After the failure, state still points at the disposed A, no layer is attached, and the
    // request is dropped so the switch is not retried.
    EXPECT_EQ(app->state, first);
    EXPECT_EQ(app->nextState, nullptr);
    EXPECT_EQ(app->numChildren(), 0);
    // The next frame updates A again without any report.
    EXPECT_EQ(reportOf([&] { step(); }), "");
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A.init", "A.dispose", "B.init", "A.update"}));

    App::loaded = false;
    app->setState(ScreenC::create);
    step();
    // A later switch from that state does not dispose A a second time.
    EXPECT_EQ(Probe::log,
              (std::vector<std::string>{"A.init", "A.dispose", "B.init", "A.update", "C.init", "C.update"}));
    EXPECT_EQ(app->numChildren(), 1);
}

// --- screens that cannot build themselves ------------------------------------------------

// The loading screen is made inside the application object's constructor: its report leaves
// the start at once. Any other first screen has its first frame to leave.
TEST_F(AppTest, FirstScreenWhoseInitFailsIsReportedByItsFirstFrame)
{
    // Making A the loading screen means its init runs inside start, so the failure escapes from
    // start itself.
    Screens::use({.init = ScreenA::create});
    Probe::failing = {"A.init", "B.init"};
    EXPECT_EQ(failureOfReport(reportOf([&] { start(ScreenA::create); })), "A.init failed");
    EXPECT_EQ(Probe::log, std::vector<std::string>{"A.init"});

    // Probe::log is not cleared by the reset, so the second half's entries follow A.init.
    pf::display::Lib::reset();
    start(ScreenB::create);
    EXPECT_EQ(failureOfReport(reportOf([&] { step(); })), "B.init failed");
    // A first screen that is not the loading screen still gets its update before the failure is
    // reported from step.
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A.init", "B.init", "B.update"}));
}

struct UnbuiltCase
{
    // Used only for printing the case.
    const char* name;
    Screens table;  // where the failing screen B stands in the screen table
    // Applied through app->initDone, which the tests here use as the switch that turns error
    // logging on.
    bool errorLogging;
    // Ends means the report is thrown and the screen is never updated. Logged means the screen is
    // updated and then handled like an update failure.
    enum { Ends, Logged } outcome;
};

void PrintTo(const UnbuiltCase& c, std::ostream* out)
{
    *out << c.name << (c.errorLogging ? " with error log" : "");
}

class UnbuiltScreen : public AppTest, public ::testing::WithParamInterface<UnbuiltCase>
{};

// A start-up screen has nothing to hand over to: its report ends the program even with the
// error log on (the error screen would lead back to it). Another screen is reported as an
// update failure would be.
TEST_P(UnbuiltScreen, IsReportedUnlessItLeavesOnItsOwn)
{
    // Each case puts the failing B at one place in the screen table and switches to it from A.
    const UnbuiltCase& c = GetParam();
    Screens::use(c.table);
    start(ScreenA::create);
    app->initDone = c.errorLogging;
    Probe::failing = {"B.init"};
    app->setState(ScreenB::create);
    const std::string report = reportOf([&] { step(); });
    // The switch completes even though init failed: B is the current screen and is marked as not
    // built.
    EXPECT_NE(dynamic_cast<ScreenB*>(app->state.get()), nullptr);
    EXPECT_FALSE(app->state->initDone);
    if (c.outcome == UnbuiltCase::Ends) {
        EXPECT_EQ(failureOfReport(report), "B.init failed") << report;
        // No log is written for a start-up screen, whether or not logging is on.
        EXPECT_FALSE(std::filesystem::exists(errorLog()));
        EXPECT_EQ(Probe::log.back(), "B.init");  // not updated half-built
        return;
    }
    EXPECT_EQ(Probe::log.back(), "B.update");
    // With logging off, the failure is thrown as a report after B's update.
    if (!c.errorLogging) {
        EXPECT_EQ(failureOfReport(report), "B.init failed") << report;
        return;
    }
    // With logging on, nothing is thrown: the report goes to errors.log and the error screen is
    // requested.
    EXPECT_EQ(report, "");
    EXPECT_EQ(failureOfReport(readFile(errorLog())), "B.init failed");
    EXPECT_EQ(app->nextState, AppStateError::create);
}

// Loading, language choice, title and start-game are the start-up places. Gallery stands for any
// other screen.
INSTANTIATE_TEST_SUITE_P(
    Screens, UnbuiltScreen,
    ::testing::Values(UnbuiltCase{"loading", {.init = ScreenB::create}, false, UnbuiltCase::Ends},
                      UnbuiltCase{"loading", {.init = ScreenB::create}, true, UnbuiltCase::Ends},
                      UnbuiltCase{"language choice", {.chooseLanguage = ScreenB::create}, true, UnbuiltCase::Ends},
                      UnbuiltCase{"title", {.title = ScreenB::create}, true, UnbuiltCase::Ends},
                      UnbuiltCase{"start-game menu", {.startGame = ScreenB::create}, true, UnbuiltCase::Ends},
                      UnbuiltCase{"other", {.gallery = ScreenB::create}, false, UnbuiltCase::Logged},
                      UnbuiltCase{"other", {.gallery = ScreenB::create}, true, UnbuiltCase::Logged}));

// Its handlers would reach what init did not make; only its update runs, to leave or be reported.
TEST_F(AppTest, UnbuiltScreenHearsNoInput)
{
    // Input is injected over two frames so that events are delivered both while B is current and
    // unbuilt and after its first report.
    start(ScreenA::create);
    Probe::failing = {"B.init"};
    app->setState(ScreenB::create);
    for (int frame = 0; frame < 2; ++frame) {
        stage().injectKey('a', true);
        stage().injectKey('a', false);
        stage().injectMouse(pf::display::Stage::MouseAction::Down, 10, 20);
        reportOf([&] { step(); });
    }
    // Counts B entries that are neither its init nor its update, which would be input reaching the
    // unbuilt screen.
    const auto heardByB = std::count_if(Probe::log.begin(), Probe::log.end(), [](const std::string& entry) {
        return entry.starts_with("B.") && entry != "B.init" && entry != "B.update";
    });
    EXPECT_EQ(heardByB, 0) << testing::PrintToString(Probe::log);
    EXPECT_NE(std::find(Probe::log.begin(), Probe::log.end(), "B.update"), Probe::log.end());
}

TEST_F(AppTest, UnbuiltScreenThatLeavesAtItsFirstUpdateIsNotReported)
{
    // This screen's update, when it was not built, requests the target set here.
    LeavesWhenUnbuilt::target = ScreenC::create;
    start(ScreenA::create);
    app->setState(LeavesWhenUnbuilt::create);
    std::string reports;
    // Twenty frames of 0.05 s; any report from any of them would be appended to the string.
    for (int i = 0; i < 20; ++i)
        reports += reportOf([&] { step(0.05); });
    EXPECT_EQ(reports, "");
    EXPECT_EQ(Probe::log.back(), "C.update");
    // The unbuilt screen is updated exactly once before the switch to C happens, and it is never
    // reported or logged.
    EXPECT_EQ(std::count(Probe::log.begin(), Probe::log.end(), "L.update"), 1);
    EXPECT_FALSE(std::filesystem::exists(errorLog()));
}

// --- failure policy ---------------------------------------------------------------------

TEST_F(AppTest, FailingUpdateReportsAndChangesNothing)
{
    start(ScreenA::create);
    Probe::failing = {"A.update"};
    // With logging off, a failing update is thrown as a report, nothing is written and no screen
    // change is requested.
    const std::string report = reportOf([&] { step(); });
    EXPECT_EQ(failureOfReport(report), "A.update failed") << report;
    EXPECT_FALSE(std::filesystem::exists(errorLog()));
    EXPECT_EQ(app->nextState, nullptr);
    Probe::failing.clear();
    // The screen is not disabled: once the failure is gone, its next update runs normally.
    step();
    EXPECT_EQ(Probe::log.back(), "A.update");
}

struct EventCase
{
    const char* name;
    // The Probe::log entry of the handler that is made to fail; the report text is this entry
    // followed by " failed".
    const char* failing;
    // Sends one event straight to the matching handler of the application.
    void (*send)(App&);
    // Reported means thrown as App::Report, Traced means printed as one stdout line and swallowed,
    // and Dropped means swallowed silently.
    enum { Reported, Traced, Dropped } outcome;
};

void PrintTo(const EventCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailurePolicy : public AppTest, public ::testing::WithParamInterface<EventCase>
{};

TEST_P(FailurePolicy, FollowsTheEvent)
{
    const EventCase& c = GetParam();
    start(ScreenA::create);
    pf::sys::Clock::advance(1.0);  // past the pad limiter's start-up wait
    Probe::failing = {c.failing};
    ::testing::internal::CaptureStdout();
    // stdout is captured around the call so that traced failures can be told apart from dropped
    // ones.
    const std::string report = reportOf([&] { c.send(*app); });
    const std::string out = ::testing::internal::GetCapturedStdout();
    // In every policy the handler did run and log its entry before it failed.
    EXPECT_EQ(Probe::log.back(), c.failing);
    switch (c.outcome) {
    case EventCase::Reported:
        EXPECT_EQ(failureOfReport(report), std::string(c.failing) + " failed") << report;
        EXPECT_EQ(out, "");
        break;
    case EventCase::Traced:
        EXPECT_EQ(report, "");
        // A traced failure is one line: the fixed prefix, the failure text and a newline.
        EXPECT_EQ(out, std::string("App:153: ") + c.failing + " failed\n");
        break;
    case EventCase::Dropped:
        EXPECT_EQ(report, "");
        EXPECT_EQ(out, "");
        break;
    }
}

// Key down, mouse down, pad button and pad axis are reported. Key up is traced. Mouse move and
// mouse up are dropped.
INSTANTIATE_TEST_SUITE_P(Events, FailurePolicy,
                         ::testing::Values(EventCase{"keyDown", "A.keyDown 65",
                                                     [](App& a) {
                                                         KeyboardEvent e(KeyboardEvent::KEY_DOWN, 65);
                                                         a.onKeydown(e);
                                                     },
                                                     EventCase::Reported},
                                           EventCase{"keyUp", "A.keyUp",
                                                     [](App& a) {
                                                         KeyboardEvent e(KeyboardEvent::KEY_UP, 65);
                                                         a.onKeyup(e);
                                                     },
                                                     EventCase::Traced},
                                           EventCase{"mouseDown", "A.mouseDown",
                                                     [](App& a) {
                                                         MouseEvent e(MouseEvent::MOUSE_DOWN, 1, 2);
                                                         a.onMouseDown(e);
                                                     },
                                                     EventCase::Reported},
                                           EventCase{"mouseMove", "A.mouseMove",
                                                     [](App& a) {
                                                         MouseEvent e(MouseEvent::MOUSE_MOVE, 1, 2);
                                                         a.onMouseMove(e);
                                                     },
                                                     EventCase::Dropped},
                                           EventCase{"mouseUp", "A.mouseUp",
                                                     [](App& a) {
                                                         MouseEvent e(MouseEvent::MOUSE_UP, 1, 2);
                                                         a.onMouseUp(e);
                                                     },
                                                     EventCase::Dropped},
                                           EventCase{"button", "A.button 1",
                                                     [](App& a) {
                                                         // Button 1 down; the probe logs the button number.
                                                         JoystickEvent e(JoystickEvent::BUTTON_DOWN, 0, 1, 0, 0);
                                                         a.onJoyButtonDown(e);
                                                     },
                                                     EventCase::Reported},
                                           EventCase{"axis", "A.up",
                                                     [](App& a) {
                                                         // A y of -1 is past the bound upward, so the
                                                         // screen's up handler runs.
                                                         JoystickEvent e(JoystickEvent::AXIS_MOVE, 0, 0, 0, -1);
                                                         a.onJoyAxisMove(e);
                                                     },
                                                     EventCase::Reported}),
                         [](const ::testing::TestParamInfo<EventCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(AppTest, StageInputReachesTheScreen)
{
    // Input injected on the stage is delivered during the next step, in the order sent and before
    // the screen's update.
    start(ScreenA::create);
    stage().injectKey('a', true);
    stage().injectKey('a', false);
    stage().injectMouse(pf::display::Stage::MouseAction::Down, 10, 20);
    step();
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A.init", "A.keyDown 97", "A.keyUp", "A.mouseDown", "A.update"}));
}

TEST_F(AppTest, ReportLeavesTheFrameThroughTheStage)
{
    start(ScreenA::create);
    // A keydown failure raised while the stage dispatches the event during the frame still leaves
    // step as a report.
    Probe::failing = {"A.keyDown 97"};
    stage().injectKey('a', true);
    const std::string report = reportOf([&] { step(); });
    EXPECT_EQ(failureOfReport(report), "A.keyDown 97 failed") << report;
}

TEST_F(AppTest, TweenCallbackFailuresAreReportedLikeUpdate)
{
    start(PlainScreen::create);
    auto target = std::make_shared<pf::display::Sprite>();
    // A 0.1 s tween whose completion callback throws a plain pf::Failure.
    pf::tween::Actuate::tween(target, 0.1, {{"alpha", 0.0}}).onComplete([] { throw pf::Failure("tween broke"); });
    step(0.05);
    // The tween completes within this frame, and the callback's failure comes out of step as a
    // report, as an update failure would.
    const std::string report = reportOf([&] { step(0.1); });
    EXPECT_EQ(failureOfReport(report), "tween broke") << report;
}

// --- error logging on -------------------------------------------------------------------

TEST_F(AppTest, ReportIsBuiltFromDateFailureAndStack)
{
    // Each field below one hundred is written with two digits, so month 3 appears as 03.
    pf::sys::Date date;
    date.year = 2024;
    date.month = 3;
    date.day = 9;
    date.hours = 7;
    date.minutes = 5;
    date.seconds = 1;
    // The report is a dashed header around the date, then the failure, a blank line, the stack
    // text as given, and a blank line.
    EXPECT_EQ(App::buildReport("boom", date, "\nCalled from x"),
              "--------------- 2024-03-09 07:05:01-----------------\nboom\n\nCalled from x\n\n");
}

TEST_F(AppTest, WithErrorLoggingTheReportIsLoggedAndTheErrorScreenShown)
{
    start(ScreenA::create);
    // Error logging on; the screen table is set after start so that only the error screen's onward
    // step uses it.
    app->initDone = true;
    Screens::use({.startGame = ScreenB::create});
    Probe::failing = {"A.update"};
    // Nothing is thrown: the report is written to errors.log and the error screen is requested.
    EXPECT_EQ(reportOf([&] { step(); }), "");
    const std::string log = readFile(errorLog());
    EXPECT_EQ(failureOfReport(log), "A.update failed") << log;
    EXPECT_EQ(app->nextState, AppStateError::create);

    // The switch disposes A and makes the error screen.
    step();
    EXPECT_NE(dynamic_cast<AppStateError*>(app->state.get()), nullptr);
    EXPECT_EQ(Probe::log.back(), "A.dispose");
    // Without its picture the error screen goes straight on to the start-game menu.
    step();
    step();
    EXPECT_EQ(Probe::log.back(), "B.update");
}

TEST_F(AppTest, TwoFailuresInOneFrameAreBothLogged)
{
    start(PlainScreen::create);
    app->initDone = true;
    // Two failures in a row append to the log in order rather than overwrite it.
    app->handleError(std::make_exception_ptr(pf::Failure("first")));
    app->handleError(std::make_exception_ptr(pf::Failure("second")));
    const std::string log = readFile(errorLog());
    EXPECT_NE(log.find("\nfirst\n"), std::string::npos);
    EXPECT_NE(log.find("\nsecond\n"), std::string::npos);
    EXPECT_LT(log.find("first"), log.find("second"));
    EXPECT_EQ(app->nextState, AppStateError::create);
    // Successful logging leaves foundError unset; it is set only when logging itself fails.
    EXPECT_FALSE(app->foundError);
}

TEST_F(AppTest, FailureWhileLoggingSilencesLaterReports)
{
    start(PlainScreen::create);
    app->initDone = true;
    // A directory in the log's place makes opening the log fail.
    std::filesystem::create_directories(errorLog());  // the log cannot be opened
    // The failure while logging escapes from handleError and sets foundError.
    EXPECT_THROW(app->handleError(std::make_exception_ptr(pf::Failure("first"))), pf::Failure);
    EXPECT_TRUE(app->foundError);
    // Once foundError is set, later failures are swallowed without logging and without requesting
    // the error screen.
    EXPECT_NO_THROW(app->handleError(std::make_exception_ptr(pf::Failure("second"))));
    EXPECT_EQ(app->nextState, nullptr);
}

// --- the rest of the object ---------------------------------------------------------------

TEST_F(AppTest, QuitAndTheStagesQuitRequestCloseTheWindow)
{
    start(PlainScreen::create);
    // quit closes the stage window at once, without waiting for a frame.
    app->quit();
    EXPECT_TRUE(stage().isClosed());
}

TEST_F(AppTest, WindowCloseRequestQuits)
{
    start(PlainScreen::create);
    // The stage's quit request is handled during the next frame.
    stage().injectQuit();
    step();
    EXPECT_TRUE(stage().isClosed());
}

TEST_F(AppTest, TileSheetRegistry)
{
    start(PlainScreen::create);
    try {
        // An unregistered name is refused with a pf::Failure naming it.
        app->getTileSheet("masks");
        FAIL();
    } catch (const pf::Failure& failure) {
        EXPECT_EQ(failure.text(), "Unknown tilesheet masks");
    }
    // A one-frame Sparrow atlas over an 8 x 8 bitmap, enough to make a valid sheet.
    auto sheet = std::make_shared<pf::tiles::SparrowTilesheet>(
        std::make_shared<pf::display::BitmapData>(8, 8),
        R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="8" height="8"/></TextureAtlas>)");
    app->addTileSheet("masks", sheet);
    // The registry hands back the very sheet it was given.
    EXPECT_EQ(app->getTileSheet("masks"), sheet);
}

TEST_F(AppTest, ListenersOfAGoneApplicationDoNothing)
{
    start(ScreenA::create);
    // Detaching the screen's layer and the object from the display root lets the reset destroy it,
    // which clears App::instance.
    app->removeChild(app->state->layer);
    pf::display::Lib::current()->removeChild(app);
    app.reset();
    EXPECT_EQ(App::instance, nullptr);
    // Input and a frame after destruction reach no screen, so the log still ends at A.init.
    stage().injectKey('a', true);
    step();
    EXPECT_EQ(Probe::log, std::vector<std::string>{"A.init"});
}

}  // namespace
