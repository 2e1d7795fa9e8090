#pragma once

#include <cstdint>

// The position one step before (step -1) or after (step +1) `index` in a row of `length`
// entries that wraps at both ends; 0 for an empty row or an index outside it.
std::int32_t wrapIndex(std::int32_t index, std::int32_t step, std::int32_t length);
