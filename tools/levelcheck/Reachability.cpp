/*
 * Checks whether a loaded level can be finished from each start cell, using one LevelGraph built
 * per level. In a bonus level, each start's Out reachability must include some rainbow or shadow
 * cell. In a quest, each start gets its own Out set, while a single Home set leads back to any
 * start. Every colour cell must be in each Out set and in the Home set, and neutral and mean cells
 * count as usable only when they are in both. Breaches carry 1-based row and place.
 */
#include "Reachability.h"

#include <algorithm>
#include <memory>
#include <string>

#include "LevelGraph.h"
#include "app/CellType.h"
#include "level/Map.h"

namespace levelcheck {

namespace {

bool isKind(const Cell& cell, std::initializer_list<CellType::Kind> kinds)
{
    return std::find(kinds.begin(), kinds.end(), cell.type.kind()) != kinds.end();
}

std::string placeOf(const Cell& cell)
{
    // Cell coordinates are 0-based, so both are shifted by one, the same way as in at().
    return "row " + std::to_string(cell.i + 1) + " place " + std::to_string(cell.j + 1);
}

Breach at(const Cell& cell, std::string message)
{
    return {.row = cell.i + 1, .place = cell.j + 1, .message = std::move(message)};
}

bool holds(const std::vector<bool>& set, const Cell& cell)
{
    // The cell's idx must lie within the set, which holds for sets built from the same map's
    // graph.
    return set[static_cast<std::size_t>(cell.idx)];
}

std::vector<std::shared_ptr<Cell>> cellsOf(const Map& map, std::initializer_list<CellType::Kind> kinds)
{
    std::vector<std::shared_ptr<Cell>> found;
    for (const std::shared_ptr<Cell>& cell : map.getCells()) {
        if (cell && isKind(*cell, kinds)) {
            found.push_back(cell);
        }
    }
    return found;
}

void checkBonus(const Map& map, const LevelGraph& graph, std::vector<Breach>& breaches)
{
    const auto winners = cellsOf(map, {CellType::Kind::RAINBOW, CellType::Kind::SHADOW});
    // A bonus level with no rainbow or shadow cell is not reported here.
    if (winners.empty()) {
        return;  // a rule of its own
    }
    for (const std::shared_ptr<Cell>& start : map.starts) {
        // Each start is checked on its own because the game draws one of them at random.
        const std::vector<bool> out = graph.reachableFrom(std::vector<std::int32_t>{start->idx}, LevelGraph::Way::Out);
        if (std::none_of(winners.begin(), winners.end(), [&out](const auto& cell) { return holds(out, *cell); })) {
            breaches.push_back(at(*start, "no rainbow (XX) or shadow (AZ) cell can be reached from this start cell"));
        }
    }
}

void checkQuest(const Map& map, const LevelGraph& graph, std::int32_t requiredMasks, std::vector<Breach>& breaches)
{
    std::vector<std::int32_t> startIndices;
    for (const std::shared_ptr<Cell>& start : map.starts) {
        startIndices.push_back(start->idx);
    }
    // Home is computed once against all starts together: reaching any start counts as getting
    // home.
    const std::vector<bool> home = graph.leadingTo(startIndices, LevelGraph::Way::Home);
    std::vector<std::vector<bool>> outs;
    for (const std::int32_t start : startIndices) {
        outs.push_back(graph.reachableFrom(std::vector<std::int32_t>{start}, LevelGraph::Way::Out));
    }

    for (const std::shared_ptr<Cell>& colour : cellsOf(map, {CellType::Kind::COLOR})) {
        // Only the first start that misses the colour is named, so each colour cell gives at most
        // one breach. The way back is checked only when every start reaches the cell.
        const auto missing =
            std::find_if(outs.begin(), outs.end(), [&colour](const auto& out) { return !holds(out, *colour); });
        const std::string name = "colour \"" + colour->pic + "\"";
        if (missing != outs.end()) {
            const Cell& start = *map.starts[static_cast<std::size_t>(missing - outs.begin())];
            breaches.push_back(at(*colour, name + " cannot be reached from the start cell at " + placeOf(start)));
        } else if (!holds(home, *colour)) {
            breaches.push_back(at(*colour, "no sure way leads from " + name + " back to a start cell"));
        }
    }

    const auto collectable = cellsOf(map, {CellType::Kind::NEUTRAL, CellType::Kind::MEAN});
    const auto total = static_cast<std::int32_t>(collectable.size());
    for (std::size_t s = 0; s < outs.size(); ++s) {
        const auto usable =
            static_cast<std::int32_t>(std::count_if(collectable.begin(), collectable.end(), [&](const auto& cell) {
                return holds(outs[s], *cell) && holds(home, *cell);
            }));
        // A shortage is reported only when some cells are out of reach. Example: total 5, required
        // 4 and usable 3 gives a breach; total 3, required 4 and usable 3 does not, because then
        // every cell is usable.
        if (usable < requiredMasks && usable < total) {
            breaches.push_back(at(*map.starts[s], "only " + std::to_string(usable) + " of the " +
                                                      std::to_string(total) +
                                                      " neutral and mean cells can be reached from this start cell "
                                                      "and left for a start cell again; the level needs " +
                                                      std::to_string(requiredMasks) +
                                                      (requiredMasks == 1 ? " mean mask" : " mean masks")));
            // At most one shortage breach per level, for the first start that falls short.
            break;
        }
    }
}

}  // namespace

std::vector<Breach> checkReachability(const Map& map, CatalogueKind kind, std::int32_t requiredMasks)
{
    std::vector<Breach> breaches;
    // The graph is built once and shared by every check of this level.
    const LevelGraph graph(map);
    if (kind == CatalogueKind::Bonus) {
        checkBonus(map, graph, breaches);
    } else {
        checkQuest(map, graph, requiredMasks, breaches);
    }
    return breaches;
}

}  // namespace levelcheck
