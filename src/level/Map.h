#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/CellType.h"
#include "level/Cell.h"
#include "level/IndexEntry.h"
#include "platform/sys/IntHash.h"
#include "platform/sys/Text.h"

// Row and place of a neutral cell as loaded; the time budget measures from them.
struct TimerPlace
{
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The `map` record of a grid: time budget, every place (null for a hole), width, line feeds.
struct MapRecord
{
    std::optional<std::int32_t> time{};
    std::vector<std::shared_ptr<Cell>> cells{};
    std::int32_t w = 0;
    std::int32_t h = 0;
};

// The grid of one level, built from its level string. The playing screen makes one per
// level it plays and changes the kinds and flags of the cells as the level goes on.
class Map
{
public:
    static constexpr double NEED = 2.5;
    static constexpr double DIST_COEFF = 1.5;

    explicit Map(pf::sys::NullableText name);
    virtual ~Map() = default;

    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    virtual bool isWalkable(std::int32_t x, std::int32_t y) const;
    // Turns a random neutral cell mean; false when none is left.
    virtual bool addMean();
    virtual std::vector<std::string>& getColors();
    virtual const std::vector<std::shared_ptr<Cell>>& getCells() const;
    virtual std::shared_ptr<IndexEntry> getCell(std::int32_t index) const;
    virtual std::shared_ptr<Cell> getTeleport(std::int32_t id) const;
    virtual std::int32_t getTime() const;
    virtual void removeCell(std::int32_t index);
    virtual std::vector<std::int32_t>& getTelOrder();
    // Builds the grid and answers getStart(). Throws pf::Failure for rows of unequal
    // width, before anything of the grid changes.
    virtual std::shared_ptr<Cell> load(std::string_view levelString);
    virtual bool useTime() const;
    // Draws a start cell and adds to the time budget; null when the level has none.
    virtual std::shared_ptr<Cell> getStart();
    virtual std::int32_t getRequiredFire() const;
    // The kinds of the level other than colours, each text form once.
    virtual std::vector<CellType> getTypes() const;

    std::int32_t colTotal = 0;
    std::int32_t rowTotal = 0;
    pf::sys::NullableText name;
    std::vector<TimerPlace> timers;
    std::vector<std::shared_ptr<Cell>> starts;
    std::vector<std::int32_t> telorder;
    pf::sys::IntHash<std::shared_ptr<Cell>> teleports;
    std::vector<std::shared_ptr<Cell>> neutrals;
    pf::sys::IntHash<std::shared_ptr<IndexEntry>> indexTable;
    std::vector<bool> mapData;
    MapRecord map;
    std::vector<std::string> colors;
    std::int32_t neutralCount = 0;
};

// The rows of a level string: lines split at line feeds, then at "-", pieces untrimmed.
// A line of one piece that trims to nothing is no row.
std::vector<std::vector<std::string>> levelStringRows(std::string_view levelString);

// The text thrown for a row of `pieces` where `need` places were expected:
// "wrong number of cells ( 2):[SS,NN] (need=3)".
std::string wrongWidthMessage(std::span<const std::string> pieces, std::size_t need);

// Throws the wrong-width text for the first row whose width differs from the first row's.
void checkRowWidths(std::span<const std::vector<std::string>> rows);

std::int32_t lineFeedCount(std::string_view levelString);

// Mean masks a level requires from its neutral cells: 0, 1 for 1 to 4, else n / NEED rounded up.
std::int32_t requiredFire(std::int32_t neutralCount);

// Mad teleports are numbered from 20, or after the last teleport when there are 20 or more
// teleports, so the two kinds never share an id.
std::int32_t firstMadTeleportId(std::int32_t teleportCount);

// Distance between two places, rounded up to a whole number.
std::int32_t startDistance(std::int32_t dx, std::int32_t dy);

// The budget after drawing a start cell, from the previous one and the neutral cells'
// distances to the start, sorted ascending.
std::int32_t nextTimeBudget(std::int32_t previous, std::span<const std::int32_t> sortedDistances, std::int32_t required,
                            std::int32_t neutralCount);
