/*
 * Turns a level string into a grid of linked cells and derives the level's goals from it. load
 * reads and checks every row first, then creates one Cell per place that is not a hole and
 * registers it in the index table, the teleport table and the neutral, start and colour lists. It
 * then links each cell to its right and lower neighbours, by pointer and by index. It finishes
 * with getStart, which draws a start cell and adds to the time budget from the neutral cells'
 * distances.
 */
#include "level/Map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/Com.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Hash.h"
#include "platform/sys/Random.h"

namespace {

std::int32_t clampToInt(std::int64_t value)
{
    // Saturates instead of wrapping: a 64-bit budget above the 32-bit maximum becomes that
    // maximum.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t sizeToInt(std::size_t size)
{
    return static_cast<std::int32_t>(
        std::min<std::size_t>(size, static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
}

// One place of the grid: its trimmed code and, when it holds a cell, the cell's kind.
struct Place
{
    std::string code;
    std::optional<CellType> type;
};

}  // namespace

std::vector<std::vector<std::string>> levelStringRows(std::string_view levelString)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : pf::sys::split(levelString, "\n")) {
        std::vector<std::string> pieces = pf::sys::split(line, "-");
        // Only a blank line of one piece is dropped; a line such as " - " splits into two pieces
        // and stays a row.
        if (pieces.size() <= 1 && pf::sys::trim(pieces.front()).empty()) {
            continue;
        }
        rows.push_back(std::move(pieces));
    }
    return rows;
}

std::string wrongWidthMessage(std::span<const std::string> pieces, std::size_t need)
{
    std::string text = "wrong number of cells ( " + std::to_string(pieces.size()) + "):[";
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0) {
            text += ",";
        }
        text += pieces[k];
    }
    return text + "] (need=" + std::to_string(need) + ")";
}

void checkRowWidths(std::span<const std::vector<std::string>> rows)
{
    for (const std::vector<std::string>& row : rows) {
        if (row.size() != rows.front().size()) {
            throw pf::Failure(wrongWidthMessage(row, rows.front().size()));
        }
    }
}

std::int32_t lineFeedCount(std::string_view levelString)
{
    // Counts every line feed, including those of blank or trailing lines, so "AA-BB\nCC-DD" gives
    // 1 while load finds 2 rows.
    return sizeToInt(static_cast<std::size_t>(std::count(levelString.begin(), levelString.end(), '\n')));
}

std::int32_t requiredFire(std::int32_t neutralCount)
{
    if (neutralCount <= 0) {
        return 0;
    }
    if (neutralCount <= 4) {
        return 1;
    }
    // An int divided by the double NEED, rounded up: 5 gives 2, and 8 gives 4 (8 / 2.5 = 3.2).
    return static_cast<std::int32_t>(std::ceil(neutralCount / Map::NEED));
}

std::int32_t firstMadTeleportId(std::int32_t teleportCount)
{
    // With 3 teleports, those take ids 1 to 3 and mad ones start at 20; with 25, they take 1 to 25
    // and mad ones start at 26.
    return std::max(20, teleportCount + 1);
}

std::int32_t startDistance(std::int32_t dx, std::int32_t dy)
{
    const double x = dx;
    const double y = dy;
    return static_cast<std::int32_t>(std::ceil(std::sqrt(x * x + y * y)));
}

std::int32_t nextTimeBudget(std::int32_t previous, std::span<const std::int32_t> sortedDistances, std::int32_t required,
                            std::int32_t neutralCount)
{
    // Two or fewer required masks give a flat 12, ignoring the previous budget.
    if (required <= 2) {
        return 12;
    }
    const double f = neutralCount < 10 ? 2.5 : 1.5;
    std::int64_t budget = static_cast<std::int64_t>(previous) + 2;
    // Only the `required` nearest neutral cells count. Example: previous -1 and 8 neutrals
    // (required 4, f 2.5) with distances 1, 2, 3, 5 give terms 4, 8, 12, 19, so the budget is -1 +
    // 2 + 43 = 44.
    const std::size_t terms = std::min(static_cast<std::size_t>(required), sortedDistances.size());
    for (std::size_t k = 0; k < terms; ++k) {
        budget += static_cast<std::int64_t>(std::ceil(sortedDistances[k] * Map::DIST_COEFF * f));
    }
    return clampToInt(budget);
}

Map::Map(pf::sys::NullableText mapName) : name(std::move(mapName)) {}

bool Map::isWalkable(std::int32_t x, std::int32_t y) const
{
    // x is the column and y the row, computed in 64 bits. An x at or past colTotal reads the next
    // row's place: with colTotal 5, x 5 and y 0 is row 1, column 0. Out of range is not walkable.
    const std::int64_t at = static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * colTotal;
    return at >= 0 && at < static_cast<std::int64_t>(mapData.size()) && mapData[static_cast<std::size_t>(at)];
}

bool Map::addMean()
{
    if (neutrals.empty()) {
        return false;
    }
    const auto at = static_cast<std::size_t>(pf::sys::Random::below(sizeToInt(neutrals.size())));
    neutrals[at]->state.isMean = true;
    // Erasing the chosen cell from neutrals makes each cell turn mean at most once; neutralCount
    // is left as it was, so the required masks stay the same.
    neutrals.erase(neutrals.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

std::vector<std::string>& Map::getColors()
{
    return colors;
}

const std::vector<std::shared_ptr<Cell>>& Map::getCells() const
{
    return map.cells;
}

std::shared_ptr<IndexEntry> Map::getCell(std::int32_t index) const
{
    const std::shared_ptr<IndexEntry>* entry = indexTable.get(index);
    return entry != nullptr ? *entry : nullptr;
}

std::shared_ptr<Cell> Map::getTeleport(std::int32_t id) const
{
    const std::shared_ptr<Cell>* cell = teleports.get(id);
    return cell != nullptr ? *cell : nullptr;
}

std::int32_t Map::getTime() const
{
    // 0 only when no budget is set; after load it is getStart's budget, or -1 for a level without
    // a start cell.
    return map.time.value_or(0);
}

void Map::removeCell(std::int32_t index)
{
    const std::shared_ptr<IndexEntry> entry = getCell(index);
    if (!entry) {
        return;
    }
    // Only index links are cut, in each neighbour's entry; the Cell's right and down pointers,
    // map.cells and mapData still hold the removed cell.
    if (const auto neighbour = getCell(entry->left); entry->left >= 0 && neighbour) {
        neighbour->right = -1;
    }
    if (const auto neighbour = getCell(entry->up); entry->up >= 0 && neighbour) {
        neighbour->down = -1;
    }
    if (const auto neighbour = getCell(entry->down); entry->down >= 0 && neighbour) {
        neighbour->up = -1;
    }
    if (const auto neighbour = getCell(entry->right); entry->right >= 0 && neighbour) {
        neighbour->left = -1;
    }
    indexTable.remove(index);
}

std::vector<std::int32_t>& Map::getTelOrder()
{
    return telorder;
}

std::shared_ptr<Cell> Map::load(std::string_view levelString)
{
    // Every row is read and checked before the grid changes, so a bad string leaves it as it was.
    const std::vector<std::vector<std::string>> rows = levelStringRows(levelString);
    checkRowWidths(rows);
    // No rows gives width 0 and no places, so the divisions by width below never run.
    const std::size_t width = rows.empty() ? 0 : rows.front().size();

    std::vector<Place> places;
    places.reserve(rows.size() * width);
    // Teleports are counted in this first pass because mad teleport ids must start above their
    // total.
    std::int32_t teleportCount = 0;
    for (const std::vector<std::string>& row : rows) {
        for (const std::string& piece : row) {
            Place place{pf::sys::trim(piece), std::nullopt};
            // A code with no type is a hole: it gets false in mapData and null in cells.
            place.type = Com::getTypeFromString(place.code);
            if (place.type && place.type->kind() == CellType::Kind::TELEPORT) {
                ++teleportCount;
            }
            places.push_back(std::move(place));
        }
    }

    // The dimensions are replaced, but mapData, colors, the lists and the tables are appended to,
    // not cleared.
    colTotal = sizeToInt(width);
    rowTotal = sizeToInt(rows.size());
    std::int32_t nextIndex = 0;
    std::int32_t nextTeleport = 1;
    std::int32_t nextMad = firstMadTeleportId(teleportCount);
    std::vector<std::shared_ptr<Cell>> cells;
    cells.reserve(places.size());
    for (std::size_t at = 0; at < places.size(); ++at) {
        const Place& place = places[at];
        mapData.push_back(place.type.has_value());
        if (!place.type) {
            cells.push_back(nullptr);
            continue;
        }
        const CellType& type = *place.type;
        // Ids go out in reading order, row by row: plain teleports from 1, mad ones from
        // firstMadTeleportId.
        std::int32_t teleportId = -1;
        if (type.kind() == CellType::Kind::MADTELEPORT) {
            teleportId = nextMad++;
        } else if (type.kind() == CellType::Kind::TELEPORT) {
            teleportId = nextTeleport++;
        }
        if (type.kind() == CellType::Kind::COLOR) {
            colors.push_back(type.colorName());
        }
        // i is the row and j the column. idx counts only places with a cell, so it falls behind
        // the place index after a hole: with a hole at place 1, the cell at place 2 gets idx 1.
        const auto cell = std::make_shared<Cell>(Cell{
            .pic = place.code,
            .right = nullptr,
            .down = nullptr,
            .i = sizeToInt(at / width),
            .j = sizeToInt(at % width),
            .state = newCellState(type, teleportId),
            .idx = nextIndex,
            .type = type,
            .particleSystem = cellParticleSystem(type),
        });
        if (teleportId >= 0) {
            teleports.set(teleportId, cell);
        }
        indexTable.set(nextIndex, std::make_shared<IndexEntry>(IndexEntry{.cell = cell}));
        ++nextIndex;
        // A neutral cell has three uses: addMean picks from neutrals, neutralCount sets the
        // required masks, and its place feeds the time budget.
        if (type.kind() == CellType::Kind::NEUTRAL) {
            neutrals.push_back(cell);
            ++neutralCount;
            timers.push_back(TimerPlace{cell->i, cell->j});
        }
        if (type.kind() == CellType::Kind::START) {
            starts.push_back(cell);
        }
        cells.push_back(cell);
    }

    for (std::size_t at = 0; at < cells.size(); ++at) {
        const std::shared_ptr<Cell>& cell = cells[at];
        if (!cell) {
            continue;
        }
        const std::shared_ptr<IndexEntry> entry = getCell(cell->idx);
        const bool lastPlace = at % width == width - 1;
        if (!lastPlace && cells[at + 1]) {
            const std::shared_ptr<Cell>& next = cells[at + 1];
            cell->right = next;
            entry->right = next->idx;
            getCell(next->idx)->left = cell->idx;
        }
        // Links are made forward only, right and down, each also writing the reverse index (left,
        // up) into the neighbour's entry; a Cell has no left or up pointer.
        if (at + width < cells.size() && cells[at + width]) {
            const std::shared_ptr<Cell>& below = cells[at + width];
            cell->down = below;
            entry->down = below->idx;
            getCell(below->idx)->up = cell->idx;
        }
    }

    for (const std::shared_ptr<Cell>& cell : cells) {
        if (cell && cell->state.teleportId >= 0) {
            telorder.push_back(cell->state.teleportId);
        }
    }
    std::sort(telorder.begin(), telorder.end());
    // The budget starts at -1, which the first getStart adds to; h is lineFeedCount, not rowTotal.
    map = MapRecord{-1, std::move(cells), colTotal, lineFeedCount(levelString)};
    return getStart();
}

bool Map::useTime() const
{
    return neutralCount > 0;
}

std::shared_ptr<Cell> Map::getStart()
{
    // Each call draws anew and adds to the current budget, unless the required masks are 2 or
    // fewer, which resets it to 12.
    if (starts.empty()) {
        return nullptr;
    }
    const std::shared_ptr<Cell> start =
        starts[static_cast<std::size_t>(pf::sys::Random::below(sizeToInt(starts.size())))];
    std::vector<std::int32_t> distances;
    distances.reserve(timers.size());
    for (const TimerPlace& place : timers) {
        // TimerPlace x and y hold the neutral's row and column, so both differences are taken
        // against the start's i and j.
        distances.push_back(startDistance(place.x - start->i, place.y - start->j));
    }
    std::sort(distances.begin(), distances.end());
    map.time = nextTimeBudget(map.time.value_or(0), distances, getRequiredFire(), neutralCount);
    return start;
}

std::int32_t Map::getRequiredFire() const
{
    return requiredFire(neutralCount);
}

std::vector<CellType> Map::getTypes() const
{
    pf::sys::Hash<CellType> kinds;
    indexTable.forEach([&kinds](std::int32_t, const std::shared_ptr<IndexEntry>& entry) {
        // Colours are left out; other kinds collapse by their text form, so two cells of one kind
        // give one entry.
        if (entry->cell->type.kind() != CellType::Kind::COLOR) {
            kinds.set(entry->cell->type.toString(), entry->cell->type);
        }
    });
    std::vector<CellType> types;
    types.reserve(kinds.size());
    kinds.forEach([&types](const std::string&, const CellType& type) { types.push_back(type); });
    return types;
}
