#pragma once

#include <cstdint>
#include <memory>

#include "level/Cell.h"

// A cell with the indices of its four neighbours; -1 where there is none.
struct IndexEntry
{
    std::shared_ptr<Cell> cell{};
    std::int32_t right = -1;
    std::int32_t left = -1;
    std::int32_t up = -1;
    std::int32_t down = -1;
};
