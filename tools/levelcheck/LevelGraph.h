#pragma once

#include <cstdint>
#include <span>
#include <vector>

class Map;

namespace levelcheck {

// The moves a player can count on in a loaded level grid, as a directed graph over cell
// indices. It assumes only what the player chooses:
// - a step to any neighbour the grid links;
// - a teleport cell leads to the teleport with the next id (wrapping), as activating it does;
// - a mad teleport's jump is a random draw, so it adds no edge: it is an ordinary cell;
// - a back-to-start cell sends the player to a start cell, and nowhere else;
// - an eject cell restarts the level and an auto cell moves on by a random draw, so nothing
//   is counted beyond them;
// - weird, iron, rotate, pause, rainbow and shadow cells do not change where one can go.
// A broken cell can be crossed once; plain reachability cannot count crossings, so the
// way out may cross broken cells and the way home may not (they may have crumbled already).
class LevelGraph
{
public:
    enum class Way { Out, Home };

    explicit LevelGraph(const Map& map);

    std::int32_t cellCount() const { return static_cast<std::int32_t>(edges_.size()); }

    // Cells that can be reached from one of `from`, those included.
    std::vector<bool> reachableFrom(std::span<const std::int32_t> from, Way way) const;
    // Cells from which one of `to` can be reached, those included.
    std::vector<bool> leadingTo(std::span<const std::int32_t> to, Way way) const;

private:
    bool usable(std::int32_t target, Way way) const;

    std::vector<std::vector<std::int32_t>> edges_;
    std::vector<bool> broken_;
};

}  // namespace levelcheck
