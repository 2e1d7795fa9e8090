#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "app/AssetManager.h"
#include "app/Key.h"
#include "app/Screens.h"
#include "tests/support/GameHarness.h"

namespace {

// A front-end screen whose init fails part-way must not run what init did not make: the
// program reports the init's own failure, not a crash or a later symptom of the missing parts.
struct BrokenStart
{
    const char* name;
    ScreenClass (*screen)();
};

void PrintTo(const BrokenStart& c, std::ostream* out)
{
    *out << c.name;
}

class UnbuiltScreenTest : public GameHarness, public ::testing::WithParamInterface<BrokenStart>
{};

TEST_P(UnbuiltScreenTest, ReportsWhyItsInitFailed)
{
    const BrokenStart& c = GetParam();
    writeSavedGame([](SaveSlot& slot) {
        slot.maskCount = 1;
        slot.maskGallery = {"0"};
    });
    startAt(Screens::get().startGame, {.draw = false});
    frame();
    AssetManager::resetState();  // every picture of the packs gone
    App::instance->setState(c.screen());
    std::string report;
    try {
        frame();
        // Keys too: none may reach the half-built screen.
        for (int i = 0; i < 4; ++i)
            press(Key::ESCAPE);
    } catch (const App::Report& thrown) {
        report = thrown.what();
    }
    EXPECT_NE(report.find(" is unknown"), std::string::npos) << report;
    EXPECT_EQ(report.find("null target"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(FrontScreens, UnbuiltScreenTest,
                         ::testing::Values(BrokenStart{"replay", [] { return Screens::get().replay; }},
                                           BrokenStart{"credits", [] { return Screens::get().credits; }},
                                           BrokenStart{"gallery", [] { return Screens::get().gallery; }},
                                           BrokenStart{"ending", [] { return Screens::get().winGame; }}),
                         [](const ::testing::TestParamInfo<BrokenStart>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
