#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CellType.h"
#include "level/Cell.h"

// The teleport a teleport cell leads to: the id after its own in the order list, the first
// one after the last. Null when its own id is not in the list.
std::optional<std::int32_t> nextTeleport(const std::vector<std::int32_t>& order, std::int32_t ownId);

// The text thrown for a teleport cell whose id the level does not list; a missing key
// reads "null".
std::string unknownTeleportText(std::int32_t teleportId, const std::optional<std::int32_t>& chapterKey,
                                const std::optional<std::int32_t>& levelKey);

// Beginner texts and pauses show while fewer than SHOW_MESSAGE quest levels are won.
bool isBeginner(std::int32_t levelCount);

// What activating the current cell does.
enum class Activation {
    Nothing,     // time is up: the time-out owns the screen
    BonusWin,    // a rainbow or shadow cell of a bonus run
    StartCell,   // see startCellWins
    Collect,     // a mean mask of the gathering
    GatherIdle,  // any other cell of the gathering
    Ignore,      // a cell that takes no part in pairing, or one already selected or paired
    Pair,        // a coloured cell: see pairStep
};

struct ActivationFacts
{
    bool timeUp = false;
    bool bonusRun = false;
    bool gathering = false;
};

Activation activationOf(const Cell& cell, const ActivationFacts& facts);

// The start cell wins once the gathering is on and no required mask is left to collect.
bool startCellWins(bool gathering, std::int32_t requiredFire, bool noneLeftToCollect);

// Pairing a coloured cell with the one selected before.
enum class PairStep {
    Select,    // nothing selected: select this cell
    Pair,      // same picture: a pair
    Reselect,  // another picture: the old selection is dropped and this cell selected
};
PairStep pairStep(const Cell* lastActivated, const Cell& current);

// Where a flame's rise leads once it has risen.
enum class AfterFlame {
    Continue,      // Continue(next); the countdown goes on during the gathering
    Gather,        // the last pair of a level with neutral cells: the gathering interlude
    GatherAtOnce,  // the last pair of a level without: the gathering starts as it is
};
AfterFlame afterFlame(bool found, bool colorBarComplete, bool levelHasNeutrals);
