#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SolveTiming.h"

namespace levelsolve {

// The fastest winning play of one level found by LevelSolver, for one start
// cell and one difficulty. Frames are of the 62 Hz clock; `countdownFrames` are
// those the countdown counts (the gathering, less what pause cells hold).
struct Solution
{
    bool won = false;
    std::string reason{};
    std::int32_t start = -1;
    std::int32_t steps = 0;
    std::int32_t countdownFrames = 0;
    std::int32_t totalFrames = 0;
    // The countdown runs: the level has neutral cells and is no bonus labyrinth.
    bool counted = false;
    std::int32_t allowedSeconds = 0;
    // Mean masks the gathering asks for on this difficulty.
    std::int32_t masks = 0;
    // L R U D for the arrows, A for "activate"; each pressed when the screen
    // waits for a move.
    std::string keys{};
    // The search proved this the fastest play; false when it settled for a near-best one.
    bool exact = true;

    double countdownSeconds() const { return static_cast<double>(countdownFrames) / FPS; }
    double totalSeconds() const { return static_cast<double>(totalFrames) / FPS; }
    // The slack: allowed over needed seconds; 0 when nothing is needed or nothing counts.
    double margin() const;
    // Won, and before the countdown runs out.
    bool inTime() const;
};

// Searches the fastest winning sequence of key presses of a level under the
// playing screen's rules: moves, iron holds, broken cells, teleports,
// back-to-start, pause cells, pairing and the gathering. Cells that play by
// chance are never relied on: weird cells (weird mode can fake moves without
// end and keeps neutral cells from turning mean), auto cells (a random exit),
// eject cells (the level restarts), the jump of a mad teleport, and a
// back-to-start cell in a level of several start cells; the search never enters
// or uses them. The order is the countdown's seconds first, then the whole
// time.
class LevelSolver
{
public:
    // `time` and `masks` are the level's "t" and "m"; a bonus labyrinth is won by
    // activating a rainbow or shadow cell, without colour bar or countdown.
    LevelSolver(std::string_view levelString, std::optional<std::int32_t> time, std::optional<std::int32_t> masks,
                bool bonus);

    // The worst of the level's start cells (the game draws one at random).
    Solution solve(Difficulty difficulty) const;
    Solution solveFrom(std::int32_t start, Difficulty difficulty) const;

    const std::vector<std::int32_t>& starts() const { return starts_; }
    std::int32_t cellCount() const { return static_cast<std::int32_t>(cells_.size()); }
    std::int32_t pairCount() const { return colourCount_; }
    std::int32_t neutralCount() const { return neutralCount_; }
    // Budget of the grid when the game draws this start cell.
    std::int32_t gridTime(std::int32_t start) const;

    // States an exact search may open before the solver settles for a near-best play, and
    // the cap of that second search, beyond which a level is reported as too large.
    static constexpr std::size_t EXACT_LIMIT = 300'000;
    static constexpr std::size_t STATE_LIMIT = 4'000'000;

    struct SolveCell
    {
        std::int32_t kind = 0;
        std::array<std::int32_t, 4> next{-1, -1, -1, -1};
        std::int32_t teleportTo = -1;
        std::int32_t colour = -1;
        std::int32_t collectible = -1;
        std::int32_t broken = -1;
        std::int32_t i = 0;
        std::int32_t j = 0;
        bool wall = false;
    };

private:
    // A* whose bound counts `weight` times: 1 finds the fastest play.
    Solution search(std::int32_t start, Difficulty difficulty, std::int32_t weight, std::size_t limit) const;
    std::vector<std::int32_t> distancesToStart() const;

    std::vector<SolveCell> cells_;
    std::vector<std::int32_t> starts_;
    std::optional<std::int32_t> time_;
    std::optional<std::int32_t> masks_;
    bool bonus_ = false;
    std::int32_t colourCount_ = 0;
    std::int32_t collectibleCount_ = 0;
    std::int32_t brokenCount_ = 0;
    std::int32_t neutralCount_ = 0;
    bool hasPause_ = false;
    std::string fault_{};
};

}  // namespace levelsolve
