/*
 * Builds a new cell's state; only the happy, broken and teleport fields depend on the arguments.
 */
#include "level/CellState.h"

CellState newCellState(const CellType& type, std::int32_t teleportId)
{
    CellState state;
    state.isHappy = type.kind() == CellType::Kind::COLOR;
    state.isBroken = type.kind() == CellType::Kind::BROKEN;
    state.teleportId = teleportId;
    return state;
}
