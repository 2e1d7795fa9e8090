/*
 * Turns a catalogue's text into solver figures per level and then into report text. solveCatalogue
 * reads the chapters, calls Chapter::resetState, then builds one LevelSolver per level and fills a
 * LevelFigures with its counts, kind codes and solutions. describe and failures only read those
 * figures. A bonus catalogue carries just the medium solution, which both readers show under a
 * single heading instead of easy and medium.
 */
#include "SolveReport.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/CellType.h"
#include "app/Com.h"
#include "level/Chapter.h"
#include "level/Map.h"
#include "platform/sys/Text.h"

namespace levelsolve {

namespace {

// snprintf truncates rather than overrunning the 32-byte buffer; for example fixed(2.345, 1) gives
// "2.3".
std::string fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Pieces that name no cell type are skipped, as are start, neutral and colour cells. Every
// teleport is folded into "TT", so teleports of different codes are listed once.
std::vector<std::string> kindCodes(std::string_view levelString)
{
    std::vector<std::string> kinds;
    for (const std::vector<std::string>& row : levelStringRows(levelString)) {
        for (const std::string& piece : row) {
            // The trimmed code is both looked up and stored, so padding in the level string never
            // yields two entries for one kind.
            std::string code = pf::sys::trim(piece);
            const std::optional<CellType> type = Com::getTypeFromString(code);
            if (!type) {
                continue;
            }
            const CellType::Kind kind = type->kind();
            if (kind == CellType::Kind::START || kind == CellType::Kind::NEUTRAL || kind == CellType::Kind::COLOR) {
                continue;
            }
            if (kind == CellType::Kind::TELEPORT) {
                code = "TT";
            }
            if (std::find(kinds.begin(), kinds.end(), code) == kinds.end()) {
                kinds.push_back(code);
            }
        }
    }
    return kinds;
}

std::string line(std::string_view name, const Solution& solution)
{
    std::string text = "  " + std::string(name);
    // Pads or cuts the indented name to a 10-character column, so "medium" becomes "  medium  "
    // and the figures line up.
    text.resize(10, ' ');
    // A lost play shows only its reason; there are no figures or keys to print.
    if (!solution.won) {
        return text + "no win: " + solution.reason + "\n";
    }
    text += std::to_string(solution.steps) + " steps, ";
    // Mask and countdown figures appear only when the countdown runs. The slack comes from
    // margin(), allowed over needed seconds.
    if (solution.counted) {
        text += std::to_string(solution.masks) + (solution.masks == 1 ? " mask" : " masks") + ", countdown " +
                fixed(solution.countdownSeconds(), 1) + " s of " + std::to_string(solution.allowedSeconds) +
                " s (slack " + fixed(solution.margin(), 2) + "), ";
    }
    text += "total " + fixed(solution.totalSeconds(), 1) + " s";
    if (!solution.exact) {
        text += " (near-best)";
    }
    // A won play that still carries a reason won too late; its keys are printed anyway on the
    // indented line below.
    if (!solution.reason.empty()) {
        text += ", TOO SLOW: " + solution.reason;
    }
    return text + "\n    keys " + solution.keys + "\n";
}

}  // namespace

std::vector<LevelFigures> SolveReport::solveCatalogue(std::string_view text, bool bonus)
{
    std::vector<LevelFigures> levels;
    const ChapterList chapters = Chapter::getChapters(std::string("levelsolve"), text);
    Chapter::resetState();
    for (const std::shared_ptr<ChapterRecord>& chapter : chapters) {
        for (const std::shared_ptr<LevelRecord>& level :
             chapter->levels.value_or(std::vector<std::shared_ptr<LevelRecord>>{})) {
            LevelFigures figures;
            // Labels read "chapter/level"; a missing key prints as -1, for example "3/-1".
            figures.label = std::to_string(chapter->key.value_or(-1)) + "/" + std::to_string(level->key.value_or(-1));
            figures.bonus = bonus;
            figures.kinds = kindCodes(level->data);
            const LevelSolver solver(level->data, level->time, level->masks, bonus);
            figures.cells = solver.cellCount();
            figures.pairs = solver.pairCount();
            figures.neutrals = solver.neutralCount();
            figures.medium = solver.solve(Difficulty::Medium);
            // A bonus level is solved once, so its easy Solution stays default-constructed and is
            // never read by describe or failures.
            if (!bonus) {
                figures.easy = solver.solve(Difficulty::Easy);
            }
            levels.push_back(std::move(figures));
        }
    }
    return levels;
}

std::string SolveReport::describe(std::string_view name, const std::vector<LevelFigures>& levels)
{
    std::string text = "== " + std::string(name) + " ==\n";
    for (const LevelFigures& level : levels) {
        std::string kinds;
        for (const std::string& kind : level.kinds) {
            // Joins the codes with single spaces; a level with no listed kinds prints "-".
            kinds += (kinds.empty() ? "" : " ") + kind;
        }
        text += level.label + ": " + std::to_string(level.cells) + " cells, " + std::to_string(level.pairs) +
                " pairs, " + std::to_string(level.neutrals) + " neutral, kinds " + (kinds.empty() ? "-" : kinds) + "\n";
        if (level.bonus) {
            text += line("play", level.medium);
        } else {
            text += line("easy", level.easy);
            text += line("medium", level.medium);
        }
    }
    return text;
}

std::vector<std::string> SolveReport::failures(std::string_view name, const std::vector<LevelFigures>& levels)
{
    std::vector<std::string> lines;
    // Everything that is not inTime() is reported, whether it was never won or won too slowly; the
    // line carries the solution's reason.
    const auto check = [&](const LevelFigures& level, std::string_view difficulty, const Solution& solution) {
        if (!solution.inTime()) {
            lines.push_back(std::string(name) + " level " + level.label + " " + std::string(difficulty) + ": " +
                            solution.reason);
        }
    };
    for (const LevelFigures& level : levels) {
        if (level.bonus) {
            check(level, "bonus", level.medium);
        } else {
            check(level, "easy", level.easy);
            check(level, "medium", level.medium);
        }
    }
    return lines;
}

}  // namespace levelsolve
