/*
 * Runs LevelGraph over maps loaded from level strings and compares reachableFrom or leadingTo with
 * the expected flag per cell. Cell indices count only non-hole cells in row order, so "NN-NN\nNN-"
 * has cells 0, 1 and 2. Way::Out and Way::Home differ at broken cells, as the BB cases show.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LevelGraph.h"
#include "level/Map.h"

namespace {

using levelcheck::LevelGraph;
using Way = LevelGraph::Way;

struct GraphCase
{
    const char* name;
    std::string level;
    bool towards;  // leadingTo instead of reachableFrom
    std::int32_t cell;
    Way way;
    std::vector<bool> expected;  // by cell index
};

class LevelGraphTable : public testing::TestWithParam<GraphCase>
{};

TEST_P(LevelGraphTable, Cells)
{
    const GraphCase& c = GetParam();
    Map map(std::string("graph"));
    map.load(c.level);
    const LevelGraph graph(map);
    // One source cell per case; the expected vector marks the source itself too.
    const std::vector<std::int32_t> cells{c.cell};
    EXPECT_EQ(c.towards ? graph.leadingTo(cells, c.way) : graph.reachableFrom(cells, c.way), c.expected);
}

// Test names come from each case's name, which must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelGraphTable,
    testing::Values(
        GraphCase{"NeighboursBothWays", "NN-NN\nNN-", false, 2, Way::Out, {true, true, true}},
        GraphCase{"HoleBreaksTheLink", "NN--NN", false, 0, Way::Out, {true, false}},
        GraphCase{"RowsDoNotWrap", "-NN\nNN-", false, 0, Way::Out, {true, false}},
        GraphCase{"PlainKindsPassOn",
                  "NN-WW-IR-RO-PP-XX-AZ-MM-red-SS",
                  false,
                  0,
                  Way::Out,
                  {true, true, true, true, true, true, true, true, true, true}},
        GraphCase{"EjectStops", "NN-EJ-NN", false, 0, Way::Out, {true, true, false}},
        GraphCase{"AutoStops", "NN-AU-NN", false, 0, Way::Out, {true, true, false}},
        GraphCase{"BackToStartLeadsOnlyToTheStart", "SS-BT-NN", false, 0, Way::Out, {true, true, false}},
        GraphCase{"BackToStartFromBeyond", "SS-BT-NN", false, 2, Way::Out, {true, true, true}},
        GraphCase{"BrokenCrossedOnTheWayOut", "NN-BB-NN", false, 0, Way::Out, {true, true, true}},
        GraphCase{"BrokenGoneOnTheWayHome", "NN-BB-NN", false, 0, Way::Home, {true, false, false}},
        GraphCase{"BrokenCellItselfCanBeLeft", "SS-BB-NN", true, 0, Way::Home, {true, true, false}},
        // Teleports 1, 2 and the mad teleport 20: 1 leads to 2, 2 to 20, and 20 jumps at random.
        GraphCase{"TeleportChainReachesTheMadTeleport", "TT--TT--MT", false, 0, Way::Out, {true, true, true}},
        GraphCase{"MadTeleportJumpsNowhereSure", "TT--TT--MT", false, 2, Way::Out, {false, false, true}},
        GraphCase{"NothingLeadsBackToTheFirstTeleport", "TT--TT--MT", true, 0, Way::Out, {true, false, false}},
        GraphCase{"LastTeleportWrapsToTheFirst", "TT--TT", false, 1, Way::Out, {true, true}},
        GraphCase{"LoneTeleportLeadsToItself", "NN-TT", false, 1, Way::Out, {true, true}}),
    [](const testing::TestParamInfo<GraphCase>& c) { return std::string(c.param.name); });

TEST(LevelGraph, CountsEveryCellOnce)
{
    Map map(std::string("graph"));
    map.load("SS--NN\n-red-");
    // Three of the six places hold cells; holes are not counted.
    EXPECT_EQ(LevelGraph(map).cellCount(), 3);
}

TEST(LevelGraph, SeveralSourcesAtOnce)
{
    Map map(std::string("graph"));
    map.load("NN--NN--NN");
    const std::vector<std::int32_t> sources{0, 2};
    // The result is the union over the sources: cells 0 and 2 are marked, and cell 1 stays cut off
    // by the holes.
    EXPECT_EQ(LevelGraph(map).reachableFrom(sources, Way::Out), (std::vector<bool>{true, false, true}));
}

}  // namespace
