#pragma once

#include <cstdint>
#include <optional>

// What the playing screen makes each action of the player cost, counted in
// frames of its 62 Hz clock, and the countdown and mask count a level gets on
// each difficulty.
namespace levelsolve {

enum class Difficulty { Easy, Medium };

constexpr std::int32_t FPS = 62;

// A tween ends at the first frame at or after its duration.
std::int32_t framesOf(double seconds);

// Frame costs of the playing screen's sequences. A state set by a handler is
// handled one frame later; a state set by a tween's completion is handled at
// the next frame too.
struct Timing
{
    // Two slides of 0.25 s.
    static std::int32_t move();
    // The frame a DisplayInfo notice takes before it hands over to the next
    // state.
    static std::int32_t notice();
    // Iron: the refused attempt, the wait of more than 2 s, the release notice.
    static std::int32_t ironHold();
    // FlameUp (0.3 s) between its state and the Continue that reopens the input.
    static std::int32_t flame();
    // Teleport and BlankFlash states, the 0.9 s flash and its 0.1 + 0.3 s fade.
    static std::int32_t teleport();
    // Notice, BackToStart and BlankFlash states, the 0.9 s flash, the 0.1 + 1.0 s
    // fade.
    static std::int32_t backToStart();
    // The colour bar completes in a level with neutral cells: Gather (1.2 s
    // curtain) and StartGather (0.5 s) before the countdown starts; the Continue
    // after it is counted.
    static std::int32_t gatherInterlude();
    // Collecting the last mask: a beginner's found-all curtain runs 0.5 s on the
    // countdown before it stops it, longer than the flame an experienced player
    // waits for.
    static std::int32_t lastCollect();
    // The win flash after the countdown has stopped: 0.9, 0.7 and 0.1 + 0.3 s.
    static std::int32_t winFlash();
    // A pause cell holds the countdown for LevelTimer.PAUSE seconds.
    static std::int32_t pause();
};

// Seconds of the countdown: `t` in units of 1.1 s when positive, else the
// grid's budget; four more on easy; rounded up. Keyboard play (a pad shortens
// it).
std::int32_t countdownSeconds(std::optional<std::int32_t> time, std::int32_t gridTime, Difficulty difficulty);

// Mean masks to collect: `m` when positive, else the grid's count; one fewer on
// easy from 4.
std::int32_t requiredMasks(std::optional<std::int32_t> masks, std::int32_t gridRequired, Difficulty difficulty);

}  // namespace levelsolve
