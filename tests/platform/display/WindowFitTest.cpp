/*
 * Table-driven checks of window fitting and of point mapping between window and stage. fitWindow
 * shrinks a wanted window to the usable display area while keeping its shape, and each case gives
 * the exact size expected. windowToStage and stageToWindow scale points between the two sizes, and
 * each mapping case is checked in both directions.
 */
#include "platform/display/WindowFit.h"

#include <gtest/gtest.h>

using pf::display::Extent;
using pf::display::fitWindow;
using pf::display::Point;
using pf::display::stageToWindow;
using pf::display::windowToStage;

namespace {

// The size asked for, the display room available, and the window size expected.
struct FitCase
{
    Extent wanted;
    Extent usable;
    Extent window;
};

class FitWindow : public ::testing::TestWithParam<FitCase>
{};

TEST_P(FitWindow, KeepsTheShapeAndStaysOnTheDisplay)
{
    const FitCase& c = GetParam();
    const Extent window = fitWindow(c.wanted, c.usable);
    EXPECT_EQ(window.width, c.window.width);
    EXPECT_EQ(window.height, c.window.height);
}

// Worked case "too low": 1280 x 800 into 1024 x 600 is limited by height, scale 600 / 800 = 0.75,
// giving 960 x 600. "Rounded down": 64 x 48 into a width of 33 scales 48 by 33 / 64, which is
// 24.75, so the height is 24. A usable size of 0 x 0 leaves the wanted size unchanged.
INSTANTIATE_TEST_SUITE_P(Displays, FitWindow,
                         ::testing::Values(FitCase{{1280, 800}, {1920, 1080}, {1280, 800}},  // room to spare
                                           FitCase{{1280, 800}, {1280, 800}, {1280, 800}},   // just fits
                                           FitCase{{1280, 800}, {1024, 600}, {960, 600}},    // too low
                                           FitCase{{1280, 800}, {1024, 768}, {1024, 640}},   // too narrow
                                           FitCase{{1280, 800}, {1366, 700}, {1120, 700}},   // a bit low
                                           FitCase{{1280, 800}, {1000, 700}, {1000, 625}},   // both too small
                                           FitCase{{64, 48}, {33, 100}, {33, 24}},           // rounded down
                                           FitCase{{1280, 800}, {0, 0}, {1280, 800}}));      // display unknown

// A window size, a stage size, and one point given in each that must map onto each other.
struct MapCase
{
    Extent window;
    Extent stage;
    Point atWindow;
    Point atStage;
};

class WindowToStage : public ::testing::TestWithParam<MapCase>
{};

// EXPECT_DOUBLE_EQ allows only a few units in the last place, so the mapping must give these
// values almost exactly.
TEST_P(WindowToStage, MapsAPointOfTheWindowToTheStagePixelUnderItAndBack)
{
    const MapCase& c = GetParam();
    const Point toStage = windowToStage(c.atWindow.x, c.atWindow.y, c.window, c.stage);
    EXPECT_DOUBLE_EQ(toStage.x, c.atStage.x);
    EXPECT_DOUBLE_EQ(toStage.y, c.atStage.y);
    const Point back = stageToWindow(c.atStage.x, c.atStage.y, c.window, c.stage);
    EXPECT_DOUBLE_EQ(back.x, c.atWindow.x);
    EXPECT_DOUBLE_EQ(back.y, c.atWindow.y);
}

// Each axis scales by stage over window: 1280 / 960 = 4 / 3 turns (480, 300) into (640, 400). A
// window of 0 x 0 maps points unchanged.
INSTANTIATE_TEST_SUITE_P(Windows, WindowToStage,
                         ::testing::Values(MapCase{{1280, 800}, {1280, 800}, {100, 50}, {100, 50}},  // unscaled
                                           MapCase{
                                               {960, 600}, {1280, 800}, {0, 0}, {0, 0}},  // shrunk: the corner stays
                                           MapCase{{960, 600}, {1280, 800}, {480, 300}, {640, 400}},   // the centre
                                           MapCase{{960, 600}, {1280, 800}, {960, 600}, {1280, 800}},  // the far corner
                                           MapCase{{1120, 700}, {1280, 800}, {700, 350}, {800, 400}},  // another shrink
                                           MapCase{{1280, 800}, {2560, 1600}, {10, 20}, {20, 40}},     // high density
                                           MapCase{{0, 0}, {1280, 800}, {10, 20}, {10, 20}}));  // no window size yet

}  // namespace
