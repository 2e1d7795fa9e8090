#pragma once

#include <cstdint>
#include <vector>

#include "Breach.h"
#include "LevelCheck.h"

class Map;

namespace levelcheck {

// Breaches of a loaded level that a player cannot finish with the moves LevelGraph counts
// on, from every start cell (one is drawn at random, also at every back-to-start):
// - quest: a colour cell out of reach, or with no sure way back to a start cell; fewer
//   neutral and mean cells in reach, with a way back, than the `requiredMasks` (reported only
//   when some of them are out of reach: a plain shortage is a rule of its own);
// - bonus: no rainbow or shadow cell in reach.
std::vector<Breach> checkReachability(const Map& map, CatalogueKind kind, std::int32_t requiredMasks);

}  // namespace levelcheck
