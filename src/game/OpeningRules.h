#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "app/CellType.h"

// The kind a level opening presents: the first of the level's kinds, in the
// grid's order, that the gallery does not hold yet. One per run; none when
// every kind is known.
std::optional<CellType> firstNewKind(std::span<const CellType> kinds,
                                     const std::function<bool(const CellType&)>& inGallery);

// A level start gives a tutorial hint while fewer than twenty starts were made
// before it.
bool startHintDue(std::int32_t seenStartBefore);
