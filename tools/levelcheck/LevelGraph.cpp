/*
 * Builds a directed graph over the cell indices of a loaded Map and answers forward and backward
 * reachability questions on it. The constructor fills one edge list per cell from the cell's kind,
 * its grid neighbours and its teleport target, and flags broken cells. reachableFrom keeps the
 * edges allowed for the chosen Way and runs a breadth-first spread from the given cells. leadingTo
 * does the same on the reversed edges, so it spreads from the targets back to every cell that can
 * reach them. Both read only edges_ and broken_, which never change after construction.
 */
#include "LevelGraph.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "app/CellType.h"
#include "level/Map.h"

namespace levelcheck {

namespace {

// Breadth-first spread that returns one flag per cell. Seeds below 0 or past the end are ignored,
// and a seed given twice is queued once. Edge targets are not range-checked here, so they must be
// valid indices.
std::vector<bool> spread(const std::vector<std::vector<std::int32_t>>& edges, std::span<const std::int32_t> from)
{
    std::vector<bool> seen(edges.size(), false);
    std::deque<std::int32_t> queue;
    for (const std::int32_t index : from) {
        if (index >= 0 && static_cast<std::size_t>(index) < seen.size() && !seen[static_cast<std::size_t>(index)]) {
            seen[static_cast<std::size_t>(index)] = true;
            queue.push_back(index);
        }
    }
    while (!queue.empty()) {
        const std::int32_t index = queue.front();
        queue.pop_front();
        for (const std::int32_t next : edges[static_cast<std::size_t>(index)]) {
            if (!seen[static_cast<std::size_t>(next)]) {
                seen[static_cast<std::size_t>(next)] = true;
                queue.push_back(next);
            }
        }
    }
    return seen;
}

// The teleport that activating the cell with this id leads to, as the playing screen walks
// the teleport order; -1 when the id is not in it.
std::int32_t nextTeleport(const Map& map, std::int32_t id)
{
    const std::vector<std::int32_t>& order = map.telorder;
    const auto at = std::find(order.begin(), order.end(), id);
    if (at == order.end()) {
        return -1;
    }
    // The order wraps, so the last id leads to the first. For example, with order {3, 7, 9}, id 7
    // leads to 9 and id 9 leads to 3.
    const auto next = std::next(at) == order.end() ? order.begin() : std::next(at);
    const std::shared_ptr<Cell> target = map.getTeleport(*next);
    return target ? target->idx : -1;
}

}  // namespace

LevelGraph::LevelGraph(const Map& map)
{
    // Sized by the highest index plus one, so a gap in the indices still gets an empty slot; a
    // missing entry then has no edges.
    std::int32_t count = 0;
    for (const std::shared_ptr<Cell>& cell : map.getCells()) {
        if (cell) {
            count = std::max(count, cell->idx + 1);
        }
    }
    edges_.resize(static_cast<std::size_t>(count));
    broken_.assign(static_cast<std::size_t>(count), false);
    for (std::int32_t index = 0; index < count; ++index) {
        const std::shared_ptr<IndexEntry> entry = map.getCell(index);
        if (!entry) {
            continue;
        }
        std::vector<std::int32_t>& out = edges_[static_cast<std::size_t>(index)];
        const CellType::Kind kind = entry->cell->type.kind();
        broken_[static_cast<std::size_t>(index)] = kind == CellType::Kind::BROKEN;
        // No outgoing edges at all: once the player is on such a cell, nothing further is counted.
        if (kind == CellType::Kind::EJECT || kind == CellType::Kind::AUTO) {
            continue;
        }
        // Back-to-start leads only to the start cells, never to its grid neighbours.
        if (kind == CellType::Kind::BACKTOSTART) {
            for (const std::shared_ptr<Cell>& start : map.starts) {
                out.push_back(start->idx);
            }
            continue;
        }
        for (const std::int32_t next : {entry->left, entry->right, entry->up, entry->down}) {
            // A negative neighbour means there is no link in that direction.
            if (next >= 0 && next < count) {
                out.push_back(next);
            }
        }
        // A teleport keeps its neighbour edges and also gains the jump.
        if (kind == CellType::Kind::TELEPORT) {
            if (const std::int32_t target = nextTeleport(map, entry->cell->state.teleportId); target >= 0) {
                out.push_back(target);
            }
        }
    }
}

bool LevelGraph::usable(std::int32_t target, Way way) const
{
    // Out allows every edge, while Home drops edges into broken cells.
    return way == Way::Out || !broken_[static_cast<std::size_t>(target)];
}

std::vector<bool> LevelGraph::reachableFrom(std::span<const std::int32_t> from, Way way) const
{
    std::vector<std::vector<std::int32_t>> edges(edges_.size());
    for (std::size_t index = 0; index < edges_.size(); ++index) {
        for (const std::int32_t next : edges_[index]) {
            if (usable(next, way)) {
                edges[index].push_back(next);
            }
        }
    }
    return spread(edges, from);
}

std::vector<bool> LevelGraph::leadingTo(std::span<const std::int32_t> to, Way way) const
{
    std::vector<std::vector<std::int32_t>> reversed(edges_.size());
    // Each edge is stored reversed, so spreading from `to` finds every cell that leads to it.
    for (std::size_t index = 0; index < edges_.size(); ++index) {
        for (const std::int32_t next : edges_[index]) {
            if (usable(next, way)) {
                reversed[static_cast<std::size_t>(next)].push_back(static_cast<std::int32_t>(index));
            }
        }
    }
    return spread(reversed, to);
}

}  // namespace levelcheck
