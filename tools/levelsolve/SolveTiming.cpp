/*
 * Prices each playing-screen sequence in frames by adding the frames its states take to framesOf
 * of its tween durations. It forwards countdown and mask set-up to the game's own rules, with the
 * difficulty mapped to the game's level constant.
 */
#include "SolveTiming.h"

#include <algorithm>
#include <cmath>

#include "app/Com.h"
#include "game/LevelSetup.h"

namespace levelsolve {

namespace {

// Only Easy maps to Com::EASY; every other value is treated as medium.
std::int32_t difficultyLevel(Difficulty difficulty)
{
    return difficulty == Difficulty::Easy ? Com::EASY : Com::MEDIUM;
}

}  // namespace

std::int32_t framesOf(double seconds)
{
    // The 1e-9 keeps a product that lands a hair above a whole number, such as 2.0 s giving
    // 124.0000001, from costing an extra frame. 0.25 s gives 15.5, which rounds up to 16, so
    // move() costs 32 frames.
    return static_cast<std::int32_t>(std::ceil(seconds * FPS - 1e-9));
}

std::int32_t Timing::move()
{
    return 2 * framesOf(0.25);
}

std::int32_t Timing::notice()
{
    return 1;
}

std::int32_t Timing::ironHold()
{
    // 1 + 124 + 1 + 1 = 127 frames.
    return notice() + framesOf(2.0) + 1 + notice();
}

std::int32_t Timing::flame()
{
    return 1 + framesOf(0.3) + 1;
}

std::int32_t Timing::teleport()
{
    return 2 + framesOf(0.9) + framesOf(0.1 + 0.3);
}

std::int32_t Timing::backToStart()
{
    return notice() + 2 + framesOf(0.9) + framesOf(0.1 + 1.0);
}

std::int32_t Timing::gatherInterlude()
{
    return 1 + framesOf(1.2) + 1 + framesOf(0.5);
}

std::int32_t Timing::lastCollect()
{
    // flame() is 1 + 19 + 1 = 21, against 31 + 1 = 32, so this returns 32.
    return std::max(flame(), framesOf(0.5) + 1);
}

std::int32_t Timing::winFlash()
{
    return 1 + framesOf(0.9) + framesOf(0.7) + framesOf(0.1 + 0.3);
}

std::int32_t Timing::pause()
{
    return framesOf(5.0);
}

// The playing screen's own set-up rules, for a keyboard player.
std::int32_t countdownSeconds(std::optional<std::int32_t> time, std::int32_t gridTime, Difficulty difficulty)
{
    return levelSeconds(time, gridTime, false, difficultyLevel(difficulty), false);
}

std::int32_t requiredMasks(std::optional<std::int32_t> masks, std::int32_t gridRequired, Difficulty difficulty)
{
    // The leading :: selects the global function, which this levelsolve overload would otherwise
    // hide from name lookup.
    return ::requiredMasks(masks, gridRequired, difficultyLevel(difficulty));
}

}  // namespace levelsolve
