#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/Map.h"
#include "platform/sys/Random.h"

namespace {

class MapStart : public testing::Test
{
protected:
    void TearDown() override { pf::sys::Random::restore(); }
};

// Two starts, eight neutral cells. From the first start (0,0) the neutral cells lie at
// 1, 2, 2, 3, 4, 5, 5, 6; from the second (6,6) at 4, 4, 6, 7, 7, 8, 8, 8.
const std::string TWO_STARTS = "SS-NN-NN-NN-NN--NN\n"
                               "------\n"
                               "NN------\n"
                               "----NN--\n"
                               "---NN---\n"
                               "------\n"
                               "------SS\n";

TEST_F(MapStart, FirstBudget_MatchesTheWorkedExample)
{
    pf::sys::Random::script({4}, {});  // 4 modulo 2 draws the first start
    Map map("chapter");
    const std::shared_ptr<Cell> start = map.load(TWO_STARTS);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->i, 0);
    EXPECT_EQ(start->j, 0);
    EXPECT_EQ(map.getRequiredFire(), 4);
    EXPECT_EQ(map.getTime(), 33);
}

TEST_F(MapStart, LaterDraws_AddTheSumOfTheDrawnStart)
{
    pf::sys::Random::script({0, 7}, {});
    Map map("chapter");
    map.load(TWO_STARTS);
    const std::shared_ptr<Cell> start = map.getStart();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->i, 6);
    EXPECT_EQ(start->j, 6);
    // 4, 4, 6, 7 -> 15, 15, 22.5, 26.25 -> 15 + 15 + 23 + 27, plus 2.
    EXPECT_EQ(map.getTime(), 33 + 2 + 80);
}

TEST_F(MapStart, NoStart_NullAndNoDraw)
{
    pf::sys::Random::script({}, {});  // any draw would throw
    Map map("chapter");
    EXPECT_EQ(map.load("NN-NN-red-red"), nullptr);
    EXPECT_EQ(map.getStart(), nullptr);
    EXPECT_EQ(map.getTime(), -1);
}

TEST_F(MapStart, AddMean_DrawsAmongTheNeutralsLeft)
{
    pf::sys::Random::script({0, 5, 1}, {});
    Map map("chapter");
    map.load("SS-NN-NN-NN");
    ASSERT_TRUE(map.addMean());  // 5 modulo 3: the third neutral cell
    EXPECT_TRUE(map.getCell(3)->cell->state.isMean);
    ASSERT_TRUE(map.addMean());  // 1 modulo 2: the second of the two left
    EXPECT_TRUE(map.getCell(2)->cell->state.isMean);
    EXPECT_FALSE(map.getCell(1)->cell->state.isMean);
    EXPECT_EQ(map.neutrals.size(), 1u);
    EXPECT_EQ(map.neutralCount, 3);
}

}  // namespace
