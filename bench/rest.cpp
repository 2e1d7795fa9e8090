// A frame at rest: the title after its start-up sequence, the start-game menu waiting for a
// choice and quest level 12 halfway through with the player still, each against its floor:
// a bare SDL2 loop that draws only what can be seen of the same picture, presenting as often.
//
// The game runs in this process on the test harness (fake clock, 62 frames a second). Its
// SDL_RenderClear, SDL_RenderGeometry and SDL_UpdateTexture calls pass through this program's
// own definitions of them (rest/Recording), which keep one second of its frames. The floor
// (rest/Floor) is found from those calls alone, whatever the game leaves out itself: the
// same triangles at the same places less those nobody can see (vertex alpha 0, black added,
// wholly off the screen, no area, only transparent texels), each picture drawn at its own size
// on whole pixels unrotated sampled nearest. The bare side (rest/BareLoop) is a second window
// with a renderer of the same kind and its own copies of the textures, drawing the floor's
// frames in turn; it shows the same picture as the game (checked on the first frame).
//
// The two run interleaved, one second a round each, 62 frames paced on the wall clock as the
// game presents them. The ratio is of the process's CPU time on each side, not the thread's:
// under OpenGL on Mesa's software rasteriser the drawing runs on the driver's own threads.
// 1.00 is as cheap as the floor; the target is at most 1.30.
//
// Each scene runs on the software renderer of SDL's dummy driver, and on the default renderer
// (OpenGL under X) when a display is there; without one those are skipped:
//   cmake --build build/ci --target bench_rest
//   Xvfb :78 -screen 0 1600x1000x24 &
//   DISPLAY=:78 SDL_VIDEODRIVER=x11 taskset -c 2-5 build/ci/bench/bench_rest [--rounds=N]
// (20 rounds by default; --gtest_filter=*software* or *default* for one renderer).

#include "Interleaved.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/Com.h"
#include "bench/rest/BareLoop.h"
#include "bench/rest/Floor.h"
#include "bench/rest/Recording.h"
#include "tests/frames/RestingScenes.h"

namespace {

using rest::BareLoop;

constexpr int FRAMES_PER_ROUND = 62;
// The goldens' tolerance: a channel apart by more than this, and this share of pixels.
constexpr int CHANNEL_TOLERANCE = 8;
constexpr double PIXELS_OFF_SHARE = 0.005;

int rounds = 20;

// One second of `frame`, paced on the wall clock as the game presents: the process's CPU
// seconds it cost, the renderer's threads included.
template <class F> double pacedSecond(F&& frame)
{
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FRAMES_PER_ROUND));
    const double start = bench::detail::processCpuSeconds();
    Clock::time_point due = Clock::now();
    for (int k = 0; k < FRAMES_PER_ROUND; ++k) {
        std::this_thread::sleep_until(due);
        frame();
        due += period;
    }
    return bench::detail::processCpuSeconds() - start;
}

std::size_t pixelsOff(const std::vector<Uint32>& a, const std::vector<Uint32>& b)
{
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            const int channelA = static_cast<int>((a[i] >> shift) & 0xFF);
            const int channelB = static_cast<int>((b[i] >> shift) & 0xFF);
            if (std::abs(channelA - channelB) > CHANNEL_TOLERANCE) {
                ++off;
                break;
            }
        }
    return off;
}

std::string rendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
}

// Whether SDL's video starts on a driver with a screen behind it.
bool displayThere()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool there =
        driver != nullptr && std::string_view(driver) != "dummy" && std::string_view(driver) != "offscreen";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return there;
}

class FrameAtRest : public RestingScenes, public ::testing::WithParamInterface<BareLoop::Kind>
{
protected:
    Options startOptions() const override { return {.window = GetParam() == BareLoop::Kind::Default}; }

    void SetUp() override
    {
        rest::recording::reset();
        if (GetParam() == BareLoop::Kind::Default) {
            // A headless stage before this one left SDL on its dummy driver.
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
            if (!displayThere()) {
                skipped_ = true;
                GTEST_SKIP() << "no display for the default renderer (DISPLAY, SDL_VIDEODRIVER=x11)";
            }
        }
        RestingScenes::SetUp();
    }

    void TearDown() override
    {
        if (!skipped_)
            RestingScenes::TearDown();
        rest::recording::reset();
    }

    // One second recorded, then the game's seconds against the floor's.
    void measure(const std::string& scene)
    {
        advance(2.0);
        const std::string shown = shownScreenName();
        rest::recording::start();
        advance(1.0);
        const std::vector<rest::Frame> game = rest::recording::stop();
        const std::size_t uploads = rest::recording::uploads();
        rest::recording::keepPixels(false);
        ASSERT_FALSE(game.empty());
        const int width = stage().stageWidth();
        const int height = stage().stageHeight();

        rest::Floor floor(width, height, rest::recording::pixelsOf);
        std::vector<rest::Frame> floorFrames;
        for (const rest::Frame& frame : game)
            floorFrames.push_back(floor.of(frame));
        BareLoop bare(GetParam(), width, height, floorFrames, rest::recording::pixelsOf);
        const std::string renderer = rendererName(rest::recording::renderer());
        ASSERT_EQ(bare.rendererName(), renderer) << "the two sides on renderers of different kinds";

        // The floor shows what the game shows.
        const std::vector<Uint32> shownByGame = bare.picture(game.front());
        const std::vector<Uint32> shownByFloor = bare.picture(floorFrames.front());
        ASSERT_FALSE(shownByGame.empty()) << SDL_GetError();
        const std::size_t off = pixelsOff(shownByGame, shownByFloor);
        EXPECT_LE(static_cast<double>(off), PIXELS_OFF_SHARE * static_cast<double>(shownByGame.size()))
            << scene << ": the floor's picture is not the game's";

        for (int warm = 0; warm < FRAMES_PER_ROUND; ++warm)
            bare.frame();
        const bench::RatioReport report = bench::interleaveCpu(
            rounds, [&] { return pacedSecond([this] { this->frame(); }); },
            [&] { return pacedSecond([&bare] { bare.frame(); }); });
        ASSERT_EQ(shownScreenName(), shown) << "the screen changed while measuring";

        bench::print(std::cout, scene + " on " + renderer + ", CPU a second: game / floor", report);
        const rest::FloorCount& count = floor.count();
        const double frames = static_cast<double>(game.size());
        const auto perFrame = [frames](std::size_t n) { return static_cast<double>(n) / frames; };
        std::printf(
            "  a frame: the game %.0f triangles, the floor %.0f (left out: %.1f alpha 0 or black added, %.1f off "
            "the screen, %.1f of no area, %.1f on clear texels); %.0f sampled nearest, %.0f of them linearly "
            "by the game\n",
            perFrame(count.triangles), perFrame(count.drawn), perFrame(count.addsNothing), perFrame(count.offScreen),
            perFrame(count.noArea), perFrame(count.clearTexels), perFrame(count.oneToOne), perFrame(count.madeNearest));
        const double frameCount = static_cast<double>(report.rounds) * FRAMES_PER_ROUND;
        std::printf("  game %.2f ms, floor %.2f ms CPU a frame; %zu frames recorded, %zu texture uploads in them; "
                    "%zu pixels of the first frame off\n",
                    report.cpuSecondsA / frameCount * 1e3, report.cpuSecondsB / frameCount * 1e3, game.size(), uploads,
                    off);
    }

private:
    bool skipped_ = false;
};

TEST_P(FrameAtRest, Title)
{
    ASSERT_NO_FATAL_FAILURE(reachTitle());
    measure("title");
}

TEST_P(FrameAtRest, StartGameMenu)
{
    ASSERT_NO_FATAL_FAILURE(reachStartGameMenu());
    measure("start-game menu");
}

TEST_P(FrameAtRest, QuestLevel12)
{
    ASSERT_NO_FATAL_FAILURE(playMidQuestLevelHalfway(Com::EASY));
    measure("quest level 12");
}

INSTANTIATE_TEST_SUITE_P(Renderers, FrameAtRest, ::testing::Values(BareLoop::Kind::Software, BareLoop::Kind::Default),
                         [](const ::testing::TestParamInfo<BareLoop::Kind>& param) {
                             return param.param == BareLoop::Kind::Software ? "software" : "default";
                         });

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).starts_with("--rounds="))
            rounds = std::max(1, std::atoi(argv[i] + 9));
    return RUN_ALL_TESTS();
}
