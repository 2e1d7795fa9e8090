#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LevelSolver.h"

namespace levelsolve {

// The solver's figures for one level of a catalogue.
struct LevelFigures
{
    std::string label{};
    std::int32_t cells = 0;
    std::int32_t pairs = 0;
    std::int32_t neutrals = 0;
    // Kind codes other than start, neutral and colours, in order of first place.
    std::vector<std::string> kinds{};
    bool bonus = false;
    Solution easy{};
    Solution medium{};
};

// Runs the solver over every level of a catalogue and writes what it found.
class SolveReport
{
public:
    // Levels in document order; a bonus labyrinth is played once, without
    // countdown.
    static std::vector<LevelFigures> solveCatalogue(std::string_view text, bool bonus);
    // The report of one catalogue file, headed by its name.
    static std::string describe(std::string_view name, const std::vector<LevelFigures>& levels);
    // One line per level that cannot be won in time on easy or medium, with the
    // reason.
    static std::vector<std::string> failures(std::string_view name, const std::vector<LevelFigures>& levels);
};

}  // namespace levelsolve
