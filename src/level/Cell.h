#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/CellType.h"
#include "level/CellState.h"
#include "platform/sys/Text.h"

// One occupied place of a level grid. The grid makes them; the playing screen changes
// `type`, `particleSystem` and `state`, and also makes stand-alone fake cells.
struct Cell
{
    std::string pic{};
    std::shared_ptr<Cell> right{};
    std::shared_ptr<Cell> down{};
    std::int32_t i = 0;
    std::int32_t j = 0;
    CellState state{};
    std::int32_t idx = 0;
    CellType type;
    // The flame preset's name; the playing screen's fake cells have none.
    pf::sys::NullableText particleSystem{};

    // Frees the cells only this one holds without a nested call per linked cell, so a long
    // row or column cannot run out of stack.
    ~Cell();
};

// The name of a kind's flame preset: its constructor name in lower case ("start", "color").
std::string cellParticleSystem(const CellType& type);
