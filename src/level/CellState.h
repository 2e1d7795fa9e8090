#pragma once

#include <cstdint>

#include "app/CellType.h"

// The flags and teleport id of one level cell; the playing screen changes the flags
// as the level is played.
struct CellState
{
    bool active = false;
    bool ok = false;
    bool isFake = false;
    bool isHappy = false;
    bool isBroken = false;
    std::int32_t teleportId = -1;
    bool isMean = false;
};

// The state of a freshly loaded cell of that kind: colours are happy, broken cells broken.
CellState newCellState(const CellType& type, std::int32_t teleportId);
