// A level string, as the catalogues carry it: loaded into a grid, which the playing screen
// then reads and changes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level/Map.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pf::sys::Random::seed(1);
    Map map("fuzz");
    try {
        map.load(text);
    } catch (const pf::Failure&) {
        return 0;
    }
    map.getStart();
    map.getTypes();
    for (std::int32_t id : map.getTelOrder())
        map.getTeleport(id);
    for (std::int32_t y = -1; y <= map.rowTotal; ++y) {
        for (std::int32_t x = -1; x <= map.colTotal; ++x)
            map.isWalkable(x, y);
    }
    while (map.addMean()) {
    }
    for (const auto& cell : map.getCells()) {
        if (cell)
            map.removeCell(cell->idx);
    }
    return 0;
}
