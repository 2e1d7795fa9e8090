/*
 * Converts cell kinds to and from level-string cell codes, using the CELL_CODES table plus
 * spelled-out TELEPORT and COLOR codes. It also converts them to and from saved mask codes, which
 * are the constructor index followed by an optional argument after a colon.
 */
#include "app/Com.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/sys/Failure.h"
#include "platform/sys/Numbers.h"
#include "platform/sys/Text.h"

namespace {

// Holds the accessor rather than a CellType, so building the table needs no shared value to exist
// yet.
struct CodeEntry
{
    std::string_view code;
    const CellType& (*type)();
};

const std::array<CodeEntry, 14> CELL_CODES = {{
    {"NN", CellType::NEUTRAL},
    {"SS", CellType::START},
    {"BB", CellType::BROKEN},
    {"WW", CellType::WEIRD},
    {"BT", CellType::BACKTOSTART},
    {"IR", CellType::IRON},
    {"XX", CellType::RAINBOW},
    {"RO", CellType::ROTATE},
    {"EJ", CellType::EJECT},
    {"MT", CellType::MADTELEPORT},
    {"AU", CellType::AUTO},
    {"MM", CellType::MEAN},
    {"PP", CellType::PAUSE},
    {"AZ", CellType::SHADOW},
}};

}  // namespace

const std::array<CellType, 7>& Com::GATHERING()
{
    static const std::array<CellType, 7> kinds = {
        CellType::AUTO(),   CellType::BROKEN(), CellType::WEIRD(), CellType::IRON(),
        CellType::ROTATE(), CellType::EJECT(),  CellType::PAUSE(),
    };
    return kinds;
}

std::optional<CellType> Com::getTypeFromString(std::string_view code)
{
    // Only the blank test trims: " NN" falls through to a COLOR named " NN".
    if (pf::sys::trim(code).empty()) {
        return std::nullopt;
    }
    for (const CodeEntry& entry : CELL_CODES) {
        if (code == entry.code) {
            return entry.type();
        }
    }
    // "TT5" gives TELEPORT(5); an unreadable number gives 0.
    if (code.starts_with("TT")) {
        return CellType::TELEPORT(pf::sys::parseInt(code.substr(2)).value_or(0));
    }
    // "red" gives COLOR("red"); a colour named like a code, or starting with "TT", reads back as
    // that other kind.
    return CellType::COLOR(std::string(code));
}

std::string Com::getStringFromType(const CellType& type)
{
    if (type.kind() == CellType::Kind::COLOR) {
        return type.colorName();
    }
    if (type.kind() == CellType::Kind::TELEPORT) {
        return "TT" + std::to_string(type.teleportNumber());
    }
    const auto found = std::find_if(CELL_CODES.begin(), CELL_CODES.end(),
                                    [&type](const CodeEntry& entry) { return entry.type() == type; });
    if (found == CELL_CODES.end()) {
        // All 16 kinds are either handled above or listed in CELL_CODES, so this throws only for a
        // kind added without a code.
        throw pf::Failure("no cell code for " + type.toString());
    }
    return std::string(found->code);
}

std::string Com::maskToString(const CellType& type)
{
    std::string code = std::to_string(type.index());
    if (type.kind() == CellType::Kind::COLOR) {
        code += ":" + type.colorName();
    } else if (type.kind() == CellType::Kind::TELEPORT) {
        code += ":" + std::to_string(type.teleportNumber());
    }
    return code;
}

CellType Com::maskFromString(std::string_view code)
{
    std::vector<std::string> pieces = pf::sys::split(code, ":");
    const std::int32_t index = pf::sys::parseInt(pieces[0]).value_or(0);
    // Only the second piece is an argument; anything after a second ":" is ignored.
    pieces.erase(pieces.begin());
    // "3:4:9" passes just "4"; a bare "2" passes none, leaving fromIndex to check the count.
    pieces.resize(std::min<std::size_t>(pieces.size(), 1));
    return CellType::fromIndex(index, pieces);
}

std::string Com::getTypeIcon(const CellType& type)
{
    if (type.kind() == CellType::Kind::COLOR) {
        return type.colorName();
    }
    std::string icon(type.name());
    // Lowers only ASCII capitals: BACKTOSTART becomes "backtostart".
    std::transform(icon.begin(), icon.end(), icon.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return icon;
}

bool Com::gatherEFFECT(const CellType& type)
{
    const auto& kinds = GATHERING();
    // The list holds only argument-less kinds, so no COLOR or TELEPORT ever matches.
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}
