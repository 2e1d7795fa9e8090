/*
 * Drives Map end to end on small level texts: loading, the fields and entries it builds, links
 * around holes, teleport numbering, the time budget, removal of cells and the list of cell kinds.
 * load returns a start cell, or null when there is none. It fills two views: getCells by grid
 * place, with holes as null, and getCell by a compact index that counts only real cells in row
 * order. Each entry's neighbour fields hold compact indices, with -1 for an edge or a hole, and
 * each Cell keeps pointers to its right and down neighbours.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/Map.h"
#include "platform/sys/Failure.h"

namespace {

// Turns each kind into its toString text so that a whole list compares in one expectation.
std::vector<std::string> kindNames(const std::vector<CellType>& types)
{
    std::vector<std::string> names;
    for (const CellType& type : types) {
        names.push_back(type.toString());
    }
    return names;
}

TEST(MapLoad, EmptyString_NoRowNoStart)
{
    Map map("chapter");
    // An empty text loads no row and no start. A load without a start leaves the time at -1,
    // unlike the 0 of a map never loaded.
    EXPECT_EQ(map.load(""), nullptr);
    EXPECT_EQ(map.colTotal, 0);
    EXPECT_EQ(map.rowTotal, 0);
    EXPECT_EQ(map.map.h, 0);
    EXPECT_TRUE(map.getCells().empty());
    EXPECT_EQ(map.getTime(), -1);
}

TEST(MapLoad, BeforeLoad_TimeIsZero)
{
    // Nothing is loaded, so every lookup comes back null.
    Map map(std::nullopt);
    EXPECT_EQ(map.getTime(), 0);
    EXPECT_EQ(map.getStart(), nullptr);
    EXPECT_EQ(map.getCell(0), nullptr);
}

TEST(MapLoad, Fields_FollowTheRows)
{
    Map map("shadow");
    // Map trims pieces, unlike levelStringRows: " red \r" becomes red, and the indented SS is read
    // as SS.
    const std::shared_ptr<Cell> start = map.load("\n  SS-NN- red \r\n  TT7--QQ\r\n\n");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->pic, "SS");
    EXPECT_EQ(map.colTotal, 3);
    EXPECT_EQ(map.rowTotal, 2);
    EXPECT_EQ(map.map.w, 3);
    // map.h follows the four line feeds of the text, skipped lines included, while rowTotal counts
    // only the two rows that hold cells.
    EXPECT_EQ(map.map.h, 4);
    EXPECT_EQ(map.name, "shadow");
    // One flag per grid place, false for the hole in the middle of the second row.
    EXPECT_EQ(map.mapData, (std::vector<bool>{true, true, true, true, false, true}));
    ASSERT_EQ(map.getCells().size(), 6u);
    // getCells is indexed by place, so place 4 is the hole; getCell(4) below is the fifth real
    // cell, QQ.
    EXPECT_EQ(map.getCells()[4], nullptr);
    // Colours come in index order, and QQ counts as a colour just as red does.
    EXPECT_EQ(map.getColors(), (std::vector<std::string>{"red", "QQ"}));
    EXPECT_EQ(map.neutralCount, 1);
    // The single timer sits at x 0, y 1, the place of the TT7 cell.
    ASSERT_EQ(map.timers.size(), 1u);
    EXPECT_EQ(map.timers[0].x, 0);
    EXPECT_EQ(map.timers[0].y, 1);

    struct Expected
    {
        std::int32_t idx, i, j;
        const char* pic;
        const char* particleSystem;
        bool isHappy;
        std::int32_t teleportId;
    };
    // The teleport gets id 1, its rank among the teleports, not the 7 written after TT; the 7
    // stays in its type, as the last check shows.
    const std::vector<Expected> expected = {
        {0, 0, 0, "SS", "start", false, -1}, {1, 0, 1, "NN", "neutral", false, -1},
        {2, 0, 2, "red", "color", true, -1}, {3, 1, 0, "TT7", "teleport", false, 1},
        {4, 1, 2, "QQ", "color", true, -1},
    };
    for (const Expected& e : expected) {
        const auto entry = map.getCell(e.idx);
        ASSERT_NE(entry, nullptr) << e.idx;
        EXPECT_EQ(entry->cell->idx, e.idx);
        EXPECT_EQ(entry->cell->i, e.i) << e.pic;
        EXPECT_EQ(entry->cell->j, e.j) << e.pic;
        EXPECT_EQ(entry->cell->pic, e.pic);
        EXPECT_EQ(entry->cell->particleSystem, e.particleSystem);
        EXPECT_EQ(entry->cell->state.isHappy, e.isHappy) << e.pic;
        EXPECT_EQ(entry->cell->state.teleportId, e.teleportId) << e.pic;
        EXPECT_FALSE(entry->cell->state.active || entry->cell->state.isMean || entry->cell->state.isFake);
    }
    // There are only five real cells, so index 5 is past the end, as is -1.
    EXPECT_EQ(map.getCell(5), nullptr);
    EXPECT_EQ(map.getCell(-1), nullptr);
    EXPECT_EQ(map.getCell(3)->cell->type, CellType::TELEPORT(7));
}

TEST(MapLoad, WrongWidth_ThrowsAndLeavesGridUntouched)
{
    Map map("chapter");
    try {
        map.load("SS-NN-red\nSS-NN\n");
        FAIL() << "no failure";
    } catch (const pf::Failure& failure) {
        EXPECT_EQ(failure.text(), "wrong number of cells ( 2):[SS,NN] (need=3)");
    }
    // The width check throws before any field is set, so the map reads as never loaded, with time
    // 0 rather than -1.
    EXPECT_EQ(map.colTotal, 0);
    EXPECT_EQ(map.rowTotal, 0);
    EXPECT_TRUE(map.mapData.empty());
    EXPECT_TRUE(map.starts.empty());
    EXPECT_EQ(map.indexTable.size(), 0u);
    EXPECT_EQ(map.getTime(), 0);
}

// Every neighbour of every cell of a grid with holes, as (right, left, up, down).
TEST(MapLinks, HolesBreakLinksBothWays)
{
    Map map("chapter");
    map.load("SS-NN-red\n"
             "NN--red\n"
             "BB-WW-XX\n");
    // Compact indices skip the hole, so the second row holds 3 and 4, and the third holds 5, 6 and
    // 7.
    struct Expected
    {
        std::int32_t idx, right, left, up, down;
    };
    const std::vector<Expected> expected = {
        {0, 1, -1, -1, 3},  // SS
        {1, 2, 0, -1, -1},  // NN above a hole
        {2, -1, 1, -1, 4},  // red
        {3, -1, -1, 0, 5},  // NN beside a hole
        {4, -1, -1, 2, 7},  // red
        {5, 6, -1, 3, -1},  // BB
        {6, 7, 5, -1, -1},  // WW below a hole
        {7, -1, 6, 4, -1},  // XX
    };
    for (const Expected& e : expected) {
        const auto entry = map.getCell(e.idx);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->right, e.right) << e.idx;
        EXPECT_EQ(entry->left, e.left) << e.idx;
        EXPECT_EQ(entry->up, e.up) << e.idx;
        EXPECT_EQ(entry->down, e.down) << e.idx;
        // The Cell pointers must agree with the entry indices, and be null where the index is -1.
        const auto rightCell = e.right >= 0 ? map.getCell(e.right)->cell : nullptr;
        const auto downCell = e.down >= 0 ? map.getCell(e.down)->cell : nullptr;
        EXPECT_EQ(entry->cell->right, rightCell) << e.idx;
        EXPECT_EQ(entry->cell->down, downCell) << e.idx;
    }
}

TEST(MapLinks, SingleRowAndSingleColumn)
{
    Map row("chapter");
    row.load("SS-NN-NN");
    for (std::int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(row.getCell(k)->up, -1);
        EXPECT_EQ(row.getCell(k)->down, -1);
    }
    EXPECT_EQ(row.getCell(2)->left, 1);
    EXPECT_EQ(row.getCell(2)->right, -1);

    Map column("chapter");
    column.load("SS\nNN\nNN\n");
    for (std::int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(column.getCell(k)->left, -1);
        EXPECT_EQ(column.getCell(k)->right, -1);
    }
    EXPECT_EQ(column.getCell(1)->up, 0);
    EXPECT_EQ(column.getCell(1)->down, 2);
}

TEST(MapLinks, RowsDoNotWrap)
{
    Map map("chapter");
    map.load("SS-NN\nNN-NN");
    // Cell 1 ends row 0 and cell 2 starts row 1, so the row break leaves them unlinked.
    EXPECT_EQ(map.getCell(1)->right, -1);
    EXPECT_EQ(map.getCell(2)->left, -1);
    EXPECT_EQ(map.getCell(1)->cell->right, nullptr);
}

TEST(MapTeleports, IdsInIndexOrderWhateverTheNumbers)
{
    Map map("chapter");
    map.load("TT-TT7-MT\nSS-MT-TT3");
    // Ids follow index order: TT, TT7 and TT3 get 1, 2 and 3. The two MT cells get 20 and 21,
    // since three teleports stay below twenty. The start at index 3 has no id.
    const std::vector<std::pair<std::int32_t, std::int32_t>> idsByIndex = {
        {0, 1}, {1, 2}, {2, 20}, {3, -1}, {4, 21}, {5, 3},
    };
    for (const auto& [index, id] : idsByIndex) {
        EXPECT_EQ(map.getCell(index)->cell->state.teleportId, id) << index;
        if (id >= 0) {
            EXPECT_EQ(map.getTeleport(id), map.getCell(index)->cell);
        }
    }
    // getTelOrder lists the ids in ascending order, not in index order.
    EXPECT_EQ(map.getTelOrder(), (std::vector<std::int32_t>{1, 2, 3, 20, 21}));
    EXPECT_EQ(map.getTeleport(4), nullptr);
    EXPECT_EQ(map.getTeleport(-1), nullptr);
}

// Builds one row of a start, the given number of teleports and two mad teleports, so index k holds
// the k-th teleport for each k from 1 to the count.
std::string teleportRow(std::int32_t teleports)
{
    std::string row = "SS";
    for (std::int32_t k = 0; k < teleports; ++k) {
        row += "-TT";
    }
    return row + "-MT-MT";
}

TEST(MapTeleports, NineteenTeleports_MadTeleportsFromTwenty)
{
    Map map("chapter");
    map.load(teleportRow(19));
    // With nineteen teleports, the mad ids 20 and 21 follow straight after 19, leaving no gap.
    EXPECT_EQ(map.getTeleport(19), map.getCell(19)->cell);
    EXPECT_EQ(map.getTeleport(20), map.getCell(20)->cell);
    EXPECT_EQ(map.getTeleport(21), map.getCell(21)->cell);
    EXPECT_EQ(map.getTelOrder().size(), 21u);
}

TEST(MapTeleports, TwentyTeleports_MadTeleportsDoNotCollide)
{
    Map map("chapter");
    map.load(teleportRow(20));
    // With twenty teleports, id 20 is the last plain teleport, TELEPORT(0), and the mad teleports
    // move up to 21 and 22.
    EXPECT_EQ(map.getTeleport(20), map.getCell(20)->cell);
    EXPECT_EQ(map.getTeleport(20)->type, CellType::TELEPORT(0));
    EXPECT_EQ(map.getTeleport(21), map.getCell(21)->cell);
    EXPECT_EQ(map.getTeleport(22), map.getCell(22)->cell);
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 1; id <= 22; ++id) {
        ids.push_back(id);
    }
    EXPECT_EQ(map.getTelOrder(), ids);
}

TEST(MapTime, FewNeutrals_TwelveSeconds)
{
    // Two required fires or fewer give twelve seconds. The third level has five neutral cells,
    // which need two fires.
    for (const char* level : {"SS-red-red", "SS-NN", "SS-NN-NN-NN-NN-NN"}) {
        Map map("chapter");
        ASSERT_NE(map.load(level), nullptr);
        EXPECT_EQ(map.getTime(), 12) << level;
    }
}

TEST(MapTime, UseTime_OnlyWithNeutrals)
{
    // A level of colours alone, with no neutral cell, has no countdown.
    Map plain("chapter");
    plain.load("SS-red-red");
    EXPECT_FALSE(plain.useTime());
    Map gathering("chapter");
    gathering.load("SS-red-red-NN");
    EXPECT_TRUE(gathering.useTime());
}

TEST(MapRequiredFire, CountsNeutralCells)
{
    Map map("chapter");
    // MM is not counted as neutral, so six neutral cells require three fires, as in the rule
    // table.
    map.load("SS-NN-NN-NN\nNN-NN-NN-MM");
    EXPECT_EQ(map.neutralCount, 6);
    EXPECT_EQ(map.getRequiredFire(), 3);
}

TEST(MapRemoveCell, MiddleOfThree_UnlinksNeighboursOnly)
{
    Map map("chapter");
    map.load("SS-BB-NN\nNN-NN-NN");
    // Removing index 1 clears its neighbours' index links. The grid keeps the BB cell, and cell
    // 0's Cell pointer still leads to it.
    map.removeCell(1);
    EXPECT_EQ(map.getCell(1), nullptr);
    EXPECT_EQ(map.getCell(0)->right, -1);
    EXPECT_EQ(map.getCell(2)->left, -1);
    EXPECT_EQ(map.getCell(4)->up, -1);
    EXPECT_EQ(map.getCell(0)->down, 3);
    ASSERT_NE(map.getCells()[1], nullptr);
    EXPECT_EQ(map.getCells()[1]->pic, "BB");
    EXPECT_EQ(map.getCell(0)->cell->right, map.getCells()[1]);
}

// Every place of a full grid, corners and edges included: afterwards no neighbour links to
// the removed cell, and every other link is as it was.
TEST(MapRemoveCell, AnyPlace_EveryLinkToItGoesAndNoOther)
{
    const std::string grid = "SS-NN-NN\nNN-NN-NN\nNN-NN-NN";
    // Each of the nine places is removed in turn from a fresh map, and the links of the other
    // eight are compared with a copy taken before the removal.
    for (std::int32_t removed = 0; removed < 9; ++removed) {
        Map map("chapter");
        map.load(grid);
        std::vector<std::array<std::int32_t, 4>> before;
        for (std::int32_t idx = 0; idx < 9; ++idx) {
            const auto entry = map.getCell(idx);
            before.push_back({entry->left, entry->up, entry->right, entry->down});
        }
        map.removeCell(removed);
        EXPECT_EQ(map.getCell(removed), nullptr);
        int cut = 0;
        for (std::int32_t idx = 0; idx < 9; ++idx) {
            if (idx == removed) {
                continue;
            }
            const auto entry = map.getCell(idx);
            const std::array<std::int32_t, 4> after{entry->left, entry->up, entry->right, entry->down};
            for (std::size_t side = 0; side < 4; ++side) {
                const std::int32_t was = before[static_cast<std::size_t>(idx)][side];
                cut += was == removed ? 1 : 0;
                EXPECT_EQ(after[side], was == removed ? -1 : was) << "removed " << removed << ", cell " << idx;
            }
        }
        const int row = removed / 3;
        const int col = removed % 3;
        // A corner has two neighbours, an edge cell three and the centre four, and exactly that
        // many links must go.
        EXPECT_EQ(cut, (row > 0) + (row < 2) + (col > 0) + (col < 2)) << "removed " << removed;
    }
}

TEST(MapRemoveCell, UnknownIndex_ChangesNothing)
{
    Map map("chapter");
    map.load("SS-NN");
    // An index outside the table, or one already removed, is ignored, so only one of the two
    // entries goes.
    map.removeCell(7);
    map.removeCell(-1);
    map.removeCell(1);
    map.removeCell(1);
    EXPECT_EQ(map.indexTable.size(), 1u);
    EXPECT_EQ(map.getCell(0)->right, -1);
}

TEST(MapWalkable, ByPlaceAndRow)
{
    Map map("chapter");
    map.load("SS--NN\nNN-NN-");
    struct Case
    {
        std::int32_t x, y;
        bool walkable;
    };
    // x is the column and y the row. The trailing dash of row 1 makes a hole at column 2, and
    // places left of the grid or below its last row are not walkable.
    for (const Case& c : std::vector<Case>{{0, 0, true},
                                           {1, 0, false},
                                           {2, 0, true},
                                           {0, 1, true},
                                           {2, 1, false},
                                           {-1, 0, false},
                                           {0, 2, false},
                                           {3, 0, true}}) {
        EXPECT_EQ(map.isWalkable(c.x, c.y), c.walkable) << c.x << "," << c.y;
    }
}

TEST(MapTypes, PostOrderOfTheKindsByText)
{
    Map map("chapter");
    map.load("SS-NN-TT-TT7-red-BB-MT-NN-blue-TT");
    // Set in index order START, NEUTRAL, TELEPORT(0), TELEPORT(7), BROKEN, MADTELEPORT:
    // the red-black tree holds START over MADTELEPORT (BROKEN, NEUTRAL) and TELEPORT(0) (-, TELEPORT(7)).
    EXPECT_EQ(kindNames(map.getTypes()),
              (std::vector<std::string>{"BROKEN", "NEUTRAL", "MADTELEPORT", "TELEPORT(7)", "TELEPORT(0)", "START"}));
}

TEST(MapTypes, RemovedCellsLeaveTheList)
{
    Map map("chapter");
    map.load("SS-BB-red");
    map.removeCell(1);
    // Colour cells never appear in the kind list, and once BB is removed only START remains.
    EXPECT_EQ(kindNames(map.getTypes()), (std::vector<std::string>{"START"}));
}

TEST(MapAddMean, EmptyNeutrals_False)
{
    Map map("chapter");
    map.load("SS-red");
    // With no neutral cell to pick from, addMean returns false.
    EXPECT_FALSE(map.addMean());
}

}  // namespace
