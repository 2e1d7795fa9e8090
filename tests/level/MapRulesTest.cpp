/*
 * Table tests for the free functions Map builds on: how many fires a count of neutral cells needs,
 * where mad teleport ids start, the rounded distance from a start, the countdown budget drawn from
 * those distances, and the particle system name and initial state of a new cell.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "level/Cell.h"
#include "level/CellState.h"
#include "level/Map.h"

namespace {

TEST(MapRules, RequiredFire_Table)
{
    // Counts of zero or below need no fire. The table rises to 1 at 1, 2 at 5, 3 at 6, 4 at 8, 5
    // at 11, 6 at 13 and 7 at 16 neutral cells.
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
        {-3, 0}, {0, 0},  {1, 1},  {4, 1},  {5, 2},  {6, 3},  {7, 3},
        {8, 4},  {10, 4}, {11, 5}, {12, 5}, {13, 6}, {15, 6}, {16, 7},
    };
    for (const auto& [neutrals, required] : cases) {
        EXPECT_EQ(requiredFire(neutrals), required) << neutrals << " neutral cells";
    }
}

TEST(MapRules, FirstMadTeleportId_FollowsTeleportsFromTwenty)
{
    // Mad teleport ids start at 20, or at one past the teleport count once there are 20 teleports
    // or more, so they never reuse a plain teleport's id.
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
        {0, 20}, {5, 20}, {19, 20}, {20, 21}, {25, 26},
    };
    for (const auto& [teleports, first] : cases) {
        EXPECT_EQ(firstMadTeleportId(teleports), first) << teleports << " teleports";
    }
}

TEST(MapRules, StartDistance_RoundsUp)
{
    struct Case
    {
        std::int32_t dx, dy, distance;
    };
    // The Euclidean distance rounded up: (1,1) is about 1.41 and gives 2, (6,5) is about 7.81 and
    // gives 8, while (-3,4) is exactly 5 and stays 5.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {0, 1, 1}, {-3, 4, 5}, {1, 1, 2}, {6, 5, 8}, {-2, 0, 2}}) {
        EXPECT_EQ(startDistance(c.dx, c.dy), c.distance) << c.dx << "," << c.dy;
    }
}

// The previous budget (-1 before the first call), the distances to the neutral cells in ascending
// order, the required fires, the neutral count, and the expected budget.
struct BudgetCase
{
    const char* name;
    std::int32_t previous;
    std::vector<std::int32_t> distances;
    std::int32_t required;
    std::int32_t neutrals;
    std::int32_t budget;
};

class NextTimeBudget : public testing::TestWithParam<BudgetCase>
{};

TEST_P(NextTimeBudget, Table)
{
    const BudgetCase& c = GetParam();
    EXPECT_EQ(nextTimeBudget(c.previous, c.distances, c.required, c.neutrals), c.budget);
}

// Only the first required distances count. In FirstBudget they add up to 32, and a first call adds
// one to give 33. The second call adds 32 plus two to the previous 33, giving 67. With two
// required fires or fewer, the budget is 12 whatever came before.
INSTANTIATE_TEST_SUITE_P(
    Table, NextTimeBudget,
    testing::Values(
        // Eight neutral cells at 1, 2, 2, 3, 4, 5, 5, 6: 3.75, 7.5, 7.5, 11.25 round up to 32.
        BudgetCase{"FirstBudget", -1, {1, 2, 2, 3, 4, 5, 5, 6}, 4, 8, 33},
        BudgetCase{"SecondCallAddsAgain", 33, {1, 2, 2, 3, 4, 5, 5, 6}, 4, 8, 67},
        BudgetCase{"FewRequiredIsTwelve", 40, {1, 2, 3, 4, 5}, 2, 5, 12}, BudgetCase{"NoNeutrals", -1, {}, 0, 0, 12},
        // Ten or more neutral cells: F = 1.5, so 1 -> 2.25 -> 3 and 2 -> 4.5 -> 5.
        BudgetCase{"ManyNeutralsSlower", -1, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5}, 4, 10, 1 + 3 + 3 + 5 + 5},
        BudgetCase{"ExactProductsStay", -1, {2, 2, 4, 4, 4, 4}, 3, 6, 1 + 8 + 8 + 15}),
    [](const testing::TestParamInfo<BudgetCase>& c) { return std::string(c.param.name); });

TEST(MapRules, CellParticleSystem_LowerCaseConstructorName)
{
    // The name is the cell kind's constructor name in lower case, without any colour or
    // teleport-number argument.
    EXPECT_EQ(cellParticleSystem(CellType::START()), "start");
    EXPECT_EQ(cellParticleSystem(CellType::BACKTOSTART()), "backtostart");
    EXPECT_EQ(cellParticleSystem(CellType::MADTELEPORT()), "madteleport");
    EXPECT_EQ(cellParticleSystem(CellType::COLOR("red")), "color");
    EXPECT_EQ(cellParticleSystem(CellType::TELEPORT(7)), "teleport");
}

TEST(MapRules, NewCellState_FlagsByKind)
{
    // Colour cells start happy, broken cells start broken, and a teleport takes the id passed in
    // with every other flag clear.
    const CellState color = newCellState(CellType::COLOR("QQ"), -1);
    EXPECT_TRUE(color.isHappy);
    EXPECT_FALSE(color.isBroken);
    const CellState broken = newCellState(CellType::BROKEN(), -1);
    EXPECT_TRUE(broken.isBroken);
    EXPECT_FALSE(broken.isHappy);
    const CellState teleport = newCellState(CellType::TELEPORT(0), 3);
    EXPECT_EQ(teleport.teleportId, 3);
    EXPECT_FALSE(teleport.active || teleport.ok || teleport.isFake || teleport.isMean);
}

}  // namespace
