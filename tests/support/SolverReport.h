#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The level solver's report (media/levels/solutions.txt, written by tools/levelsolve) read back, so
// tests play the levels with the solver's own key sequences.
class SolverReport
{
public:
    // One difficulty of one level ("easy", "medium", or "play" for a bonus labyrinth). `keys` holds the
    // solver's letters without spaces: L R U D for the arrows, A for activate; nothing when unsolved.
    struct Play
    {
        std::string mode{};
        // The moves of the play, as the game counts steps; 0 when unsolved.
        std::int32_t steps = 0;
        std::optional<std::string> keys{};
    };
    struct Level
    {
        std::string catalogue{};
        // "chapter/level", as the catalogue keys them.
        std::string label{};
        std::int32_t chapter = 0;
        std::int32_t level = 0;
        std::vector<Play> plays{};
    };

    // Throws std::runtime_error naming the line when the text is not a solver report.
    static SolverReport parse(std::string_view text);
    static SolverReport read(const std::string& path);
    // The report committed with the levels.
    static SolverReport shipped();

    const std::vector<Level>& levels() const { return levels_; }
    // The levels of one catalogue ("chapters.chap"), in the report's order.
    std::vector<Level> levelsOf(std::string_view catalogue) const;
    // The winning play of a level on `mode`; throws std::runtime_error when the report has none.
    const Play& play(std::string_view catalogue, std::string_view label, std::string_view mode) const;
    // Its letters.
    std::string keys(std::string_view catalogue, std::string_view label, std::string_view mode) const
    {
        return *play(catalogue, label, mode).keys;
    }

    // The keyboard key of one of the solver's letters.
    static std::int32_t keyCode(char letter);

private:
    std::vector<Level> levels_;
};
