#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Breach.h"

// The structural rules of level catalogues that the game relies on.
namespace levelcheck {

// The main quest, or a bonus labyrinth (played from chapter 1, level 0).
enum class CatalogueKind { Quest, Bonus };

// "rainbow.chap" and "shadow.chap" are bonus catalogues; any other file is a quest.
CatalogueKind kindOfFile(std::string_view path);

// Why a colour code is not allowed, or nothing when it is a plain lower-case word that
// no kind, teleport, flame preset or the countdown could be mistaken for.
std::optional<std::string> colourCodeFault(std::string_view code);

// Keys in document order must run first, first + 1, ...; a key that does not follow the one
// before gives its position and a text. Keys without value are skipped.
std::vector<std::pair<std::size_t, std::string>> keySequenceFaults(std::span<const std::optional<std::int32_t>> keys,
                                                                   std::int32_t first);

// Breaches of one level string, with row and place; `masks` is the level's "m" value. Once
// its rows are even and it has a start cell, the cells it needs must also be within reach
// (Reachability.h).
std::vector<Breach> checkLevelString(std::string_view levelString, CatalogueKind kind,
                                     std::optional<std::int32_t> masks);

// Every breach of a catalogue text.
std::vector<Breach> checkCatalogue(std::string_view text, CatalogueKind kind);

}  // namespace levelcheck
