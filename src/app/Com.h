#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/CellType.h"

// Game-wide constants and the conversions of cell kinds to and from their codes.
// Nothing here changes after start-up, so there is no state to restore.
class Com
{
public:
    static constexpr std::int32_t GL_MODE = 40;
    static constexpr std::int32_t WEIRD_MODE = 55;
    static constexpr std::int32_t IRON_MODE = 20;
    static constexpr std::int32_t TUTORIAL = 20;
    static constexpr std::int32_t SHOW_MESSAGE = 6;
    static constexpr std::int32_t REQUIRED_FIRE = 300;
    static constexpr std::int32_t LEVELS = 50;
    static constexpr double TIMER = 1.1;
    static constexpr std::int32_t EASY = 0;
    static constexpr std::int32_t MEDIUM = 1;
    static constexpr std::int32_t HARD = 2;
    static constexpr std::int32_t RAINBOW_COST = 50;
    static constexpr std::int32_t SHADOW_COST = 51;
    static constexpr std::int32_t SMALL_MAP = 10;
    static constexpr std::int32_t RAINBOW_LIMIT = 2;

    // AUTO, BROKEN, WEIRD, IRON, ROTATE, EJECT, PAUSE, in this order.
    static const std::array<CellType, 7>& GATHERING();

    // The kind of a level-string cell code; std::nullopt for a blank code (no cell there).
    static std::optional<CellType> getTypeFromString(std::string_view code);
    // The cell code of a kind, which getTypeFromString reads back: the two-letter code,
    // "TT" and the number of a TELEPORT, the colour name of a COLOR.
    static std::string getStringFromType(const CellType& type);
    // "0", "15", "2:red", "3:4".
    static std::string maskToString(const CellType& type);
    // Throws pf::Failure when the code names no kind.
    static CellType maskFromString(std::string_view code);
    // Lower-case constructor name, or the colour name of a COLOR.
    static std::string getTypeIcon(const CellType& type);
    static bool gatherEFFECT(const CellType& type);

    Com() = delete;
};
