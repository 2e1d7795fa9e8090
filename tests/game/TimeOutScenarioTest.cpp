#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/Key.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "platform/display/Bitmap.h"
#include "tests/game/PlayFixture.h"

namespace {

const std::int32_t R = Key::RIGHT;
const std::int32_t L = Key::LEFT;
const std::int32_t D = Key::DOWN;

// The countdown runs out while an animation is under way. Each level pairs its reds first
// (the mask then stands on cell 2, the gathering on), then `keys` lead to where `trigger`
// starts the animation; the countdown runs out `after` seconds later.
struct TimeOutCase
{
    const char* name;
    const char* level;
    std::vector<std::int32_t> keys;
    std::int32_t trigger;
    double after;
};

void PrintTo(const TimeOutCase& c, std::ostream* os)
{
    *os << c.name;
}

const TimeOutCase timeOutCases[] = {
    {"Slide", "SS-red-red-NN\nNN-NN-NN-NN", {}, R, 0.1},
    {"Bump", "SS-red-red-NN\nNN-NN-NN-NN", {}, Key::UP, 0.1},
    {"FlameRise", "SS-red-red-NN\nNN-NN-NN-NN", {D}, Key::SPACE, 0.1},
    {"IronHold", "SS-red-red-IR\nNN-NN-NN-NN", {R}, L, 0.5},
    {"TeleportFlash", "SS-red-red-TT-TT\nNN-NN-NN-NN-NN", {R}, Key::SPACE, 0.3},
    {"BackToStartFlash", "SS-red-red-BT\nNN-NN-NN-NN", {}, R, 0.9},
    {"EjectFlash", "SS-red-red-EJ\nNN-NN-NN-NN", {}, R, 0.8},
    {"AutoPause", "SS-red-red-AU\nNN-NN-NN-NN", {}, R, 0.8},
};

class TimeOutDuringAnimation : public PlayFixture, public testing::WithParamInterface<TimeOutCase>
{};

TEST_P(TimeOutDuringAnimation, TheTimeOutTakesOverAndNothingComesBack)
{
    const TimeOutCase& c = GetParam();
    Save::slot().levelCount = 10;
    ASSERT_NO_FATAL_FAILURE(play(Level{c.level, 99, "t=\"60\" m=\"2\""}));
    ASSERT_NO_FATAL_FAILURE(reachGathering());
    steps(c.keys);
    const std::string before = saveFile();
    sounds->clear();

    press(c.trigger);
    advance(c.after);
    ASSERT_FALSE(choosing()) << "the animation is over already";
    game().timer->doneSoFar = game().timer->seconds;  // the countdown's last second ends now
    frame();
    frame();
    ASSERT_TRUE(game().launchedTimeUp);

    // From here the time-out owns the screen: black, its text, no flash, no way back to play.
    const std::size_t entered = history().size();
    bool played = false;
    double highestFlash = 0.0;
    double lowestCurtain = 1.0;
    for (int frames = 0; frames < 10 * 62 && history().size() == entered; ++frames) {
        frame();
        if (history().size() != entered)
            break;
        played = played || choosing() || in<Game::Continue>() || in<Game::Eject>();
        highestFlash = std::max(highestFlash, game().blank->alpha());
        lowestCurtain = std::min(lowestCurtain, game().hide->alpha());
        if (in<Game::EndTimeUp>() || in<Game::DoNothing>()) {
            EXPECT_EQ(bigText(), textFor("timeup"));
        }
    }
    ASSERT_NE(history().size(), entered) << "the start-game menu after 3.7 s";
    EXPECT_FALSE(played);
    EXPECT_DOUBLE_EQ(highestFlash, 0.0);
    EXPECT_DOUBLE_EQ(lowestCurtain, 1.0);
    ASSERT_TRUE(runUntil([this] { return switchedTo(Screens::get().startGame); }, 2.0, "the start-game menu"));
    EXPECT_EQ(sounds->count("lose"), 1);
    EXPECT_EQ(saveFile(), before);
}

INSTANTIATE_TEST_SUITE_P(Animations, TimeOutDuringAnimation, testing::ValuesIn(timeOutCases),
                         [](const testing::TestParamInfo<TimeOutCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
