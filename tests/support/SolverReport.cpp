/*
 * Parses the solver's text report into levels grouped under catalogue headings, each level holding
 * one play per difficulty with its step count and letters, and answers lookups on the result.
 * parse reads the text line by line and keeps the current catalogue as state. A "== name =="
 * heading sets the catalogue, a "chapter/level: ..." line opens a level, a line indented two
 * spaces adds a difficulty to the last level, and a line indented four spaces starting with "keys
 * " gives that difficulty its letters. Any other non-empty line throws, naming its line number.
 */
#include "tests/support/SolverReport.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/Key.h"

namespace {

// The solver's letters, which keyCode maps to the arrow keys and Enter.
constexpr std::string_view LETTERS = "LRUDA";

[[noreturn]] void fail(std::size_t lineNumber, std::string_view line, std::string_view why)
{
    throw std::runtime_error("solver report line " + std::to_string(lineNumber) + ": " + std::string(why) + ": \"" +
                             std::string(line) + "\"");
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::optional<std::int32_t> number(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts no '+' sign, leading space or trailing text, so "42" passes while " 42"
    // and "42x" do not; values beyond 32 bits fail too.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// "L A R" -> "LAR"; nothing when a word is not one of the solver's letters.
std::optional<std::string> letters(std::string_view words)
{
    std::string keys;
    std::istringstream in{std::string(words)};
    std::string word;
    while (in >> word) {
        if (word.size() != 1 || LETTERS.find(word[0]) == std::string_view::npos)
            return std::nullopt;
        keys += word[0];
    }
    // An empty keys line is refused rather than taken as a play with no moves.
    if (keys.empty())
        return std::nullopt;
    return keys;
}

}  // namespace

SolverReport SolverReport::parse(std::string_view text)
{
    SolverReport report;
    std::string catalogue;
    std::size_t lineNumber = 0;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string_view row = line;
        if (row.empty())
            continue;
        if (startsWith(row, "== ")) {
            // Seven characters is the shortest heading that has a one-character name, "== x ==";
            // the name is whatever lies between the marks.
            if (row.size() < 7 || row.substr(row.size() - 3) != " ==")
                fail(lineNumber, row, "catalogue heading without its closing marks");
            catalogue = row.substr(3, row.size() - 6);
        } else if (startsWith(row, "    keys ")) {
            // Keys belong to the last difficulty of the last level, so a keys line before any
            // difficulty line has nothing to attach to.
            if (report.levels_.empty() || report.levels_.back().plays.empty())
                fail(lineNumber, row, "keys outside a level's difficulty");
            Play& play = report.levels_.back().plays.back();
            if (play.keys)
                fail(lineNumber, row, "second keys line for one difficulty");
            play.keys = letters(row.substr(9));
            if (!play.keys)
                fail(lineNumber, row, "keys other than L R U D A");
        } else if (startsWith(row, "  ") && row[2] != ' ') {
            if (report.levels_.empty())
                fail(lineNumber, row, "difficulty before any level");
            const std::size_t end = row.find(' ', 2);
            // The mode runs up to the next space. For example, "  easy 42 steps" gives mode
            // "easy", and the number between the mode and " steps" gives 42.
            Play play{std::string(row.substr(2, end - 2)), 0, std::nullopt};
            const std::size_t first = row.find_first_not_of(' ', end);
            const std::size_t stepsWord = row.find(" steps", first);
            // Without a " steps" word the step count stays 0, as it does for an unsolved
            // difficulty.
            if (first != std::string_view::npos && stepsWord != std::string_view::npos) {
                const std::optional<std::int32_t> steps = number(row.substr(first, stepsWord - first));
                if (!steps)
                    fail(lineNumber, row, "step count is not a number");
                play.steps = *steps;
            }
            report.levels_.back().plays.push_back(std::move(play));
        } else {
            const std::size_t colon = row.find(": ");
            const std::size_t slash = row.find('/');
            // A slash after the colon, or no slash at all (npos), fails here. For example, "3/7:
            // ..." gives chapter 3, level 7 and label "3/7".
            if (catalogue.empty() || colon == std::string_view::npos || slash > colon)
                fail(lineNumber, row, "not a level line");
            const std::optional<std::int32_t> chapter = number(row.substr(0, slash));
            const std::optional<std::int32_t> level = number(row.substr(slash + 1, colon - slash - 1));
            if (!chapter || !level)
                fail(lineNumber, row, "level label is not chapter/level");
            report.levels_.push_back({catalogue, std::string(row.substr(0, colon)), *chapter, *level, {}});
        }
    }
    return report;
}

SolverReport SolverReport::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the solver report " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

SolverReport SolverReport::shipped()
{
    return read(std::string(OM_SOURCE_DIR) + "/media/levels/solutions.txt");
}

std::vector<SolverReport::Level> SolverReport::levelsOf(std::string_view catalogue) const
{
    std::vector<Level> found;
    for (const Level& level : levels_)
        if (level.catalogue == catalogue)
            found.push_back(level);
    return found;
}

const SolverReport::Play& SolverReport::play(std::string_view catalogue, std::string_view label,
                                             std::string_view mode) const
{
    // The first difficulty of that name that has keys is returned; unsolved entries are skipped.
    for (const Level& level : levels_) {
        if (level.catalogue != catalogue || level.label != label)
            continue;
        for (const Play& play : level.plays)
            if (play.mode == mode && play.keys)
                return play;
    }
    throw std::runtime_error("the solver report has no winning keys for " + std::string(catalogue) + " " +
                             std::string(label) + " on " + std::string(mode));
}

std::int32_t SolverReport::keyCode(char letter)
{
    switch (letter) {
    case 'L': return Key::LEFT;
    case 'R': return Key::RIGHT;
    case 'U': return Key::UP;
    case 'D': return Key::DOWN;
    case 'A': return Key::ENTER;
    default: throw std::runtime_error(std::string("not a solver letter: ") + letter);
    }
}
