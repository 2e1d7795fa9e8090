/*
 * Checks the pure activation rules on their own, with no screen running. The rules covered are
 * which teleport follows which, the text for an unknown teleport, the beginner threshold, how a
 * cell and the facts {timeUp, bonusRun, gathering} map to an Activation, when the start cell wins,
 * pairing by picture, and what follows a flame rise. Cells come from cellOf, which gives each a
 * fresh state for its type.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/ActivationRules.h"
#include "level/CellState.h"

namespace {

// Builds a cell with a fresh state for its type; `active` is set after newCellState so that each
// case, not the type's default, decides whether the cell counts as already selected or collected.
Cell cellOf(const CellType& type, bool active = false, std::string pic = "")
{
    Cell cell{.pic = std::move(pic), .type = type};
    cell.state = newCellState(type, -1);
    cell.state.active = active;
    return cell;
}

TEST(ActivationRules, TeleportLeadsToTheNextIdAndWrapsToTheFirst)
{
    // Ids are listed in order, and the last one wraps back to the first, as with 21 leading to 0
    // below; an id absent from the list, or an empty list, gives nullopt.
    const std::vector<std::int32_t> order{1, 2, 3};
    EXPECT_EQ(nextTeleport(order, 1), 2);
    EXPECT_EQ(nextTeleport(order, 2), 3);
    EXPECT_EQ(nextTeleport(order, 3), 1);
    EXPECT_EQ(nextTeleport({7}, 7), 7) << "a lone teleport leads to itself";
    EXPECT_EQ(nextTeleport({0, 5, 20, 21}, 21), 0);
    EXPECT_EQ(nextTeleport(order, 4), std::nullopt);
    EXPECT_EQ(nextTeleport({}, 0), std::nullopt);
}

TEST(ActivationRules, UnknownTeleportTextNamesIdChapterAndLevel)
{
    // The bracket holds id, then chapter, then level, and a missing chapter or level is written as
    // null.
    EXPECT_EQ(unknownTeleportText(4, 2, 7), "unknown Teleport ! [4,2,7]");
    EXPECT_EQ(unknownTeleportText(-3, std::nullopt, 1), "unknown Teleport ! [-3,null,1]");
    EXPECT_EQ(unknownTeleportText(0, 1, std::nullopt), "unknown Teleport ! [0,1,null]");
}

TEST(ActivationRules, BeginnersAreThoseWithFewerThanSixWins)
{
    // The boundary sits between 5 and 6 wins, and BeginnerPaths in the screen test uses the same
    // split.
    EXPECT_TRUE(isBeginner(0));
    EXPECT_TRUE(isBeginner(5));
    EXPECT_FALSE(isBeginner(6));
    EXPECT_FALSE(isBeginner(51));
}

// One row of the dispatch table; the name is printed when its row fails.
struct ActivationCase
{
    const char* name;
    Cell cell;
    ActivationFacts facts;  // {timeUp, bonusRun, gathering}
    Activation expected;
};

std::vector<ActivationCase> activationCases()
{
    // Read top down: timeUp yields Nothing whatever else holds; a bonus run makes rainbow and
    // shadow win; START always gives StartCell; MEAN collects only while gathering and not yet
    // active; a colour pairs only outside the gathering and while not yet selected.
    return {
        {"TimeUpBeatsAll", cellOf(CellType::START()), {true, false, true}, Activation::Nothing},
        {"TimeUpRainbow", cellOf(CellType::RAINBOW()), {true, true, false}, Activation::Nothing},
        {"BonusRainbow", cellOf(CellType::RAINBOW()), {false, true, false}, Activation::BonusWin},
        {"BonusShadow", cellOf(CellType::SHADOW()), {false, true, true}, Activation::BonusWin},
        {"QuestRainbowIsInert", cellOf(CellType::RAINBOW()), {false, false, false}, Activation::Ignore},
        {"QuestShadowGathering", cellOf(CellType::SHADOW()), {false, false, true}, Activation::GatherIdle},
        {"StartFirstPhase", cellOf(CellType::START()), {false, false, false}, Activation::StartCell},
        {"StartBonus", cellOf(CellType::START()), {false, true, true}, Activation::StartCell},
        {"MeanGathering", cellOf(CellType::MEAN()), {false, false, true}, Activation::Collect},
        {"MeanCollected", cellOf(CellType::MEAN(), true), {false, false, true}, Activation::GatherIdle},
        {"MeanFirstPhase", cellOf(CellType::MEAN()), {false, false, false}, Activation::Ignore},
        {"ColorGathering", cellOf(CellType::COLOR("red"), false, "red"), {false, false, true}, Activation::GatherIdle},
        {"Color", cellOf(CellType::COLOR("red"), false, "red"), {false, false, false}, Activation::Pair},
        {"ColorSelected", cellOf(CellType::COLOR("red"), true, "red"), {false, false, false}, Activation::Ignore},
        {"Neutral", cellOf(CellType::NEUTRAL()), {false, false, false}, Activation::Ignore},
        {"Iron", cellOf(CellType::IRON()), {false, false, false}, Activation::Ignore},
    };
}

TEST(ActivationRules, DispatchTable)
{
    for (const ActivationCase& c : activationCases())
        EXPECT_EQ(activationOf(c.cell, c.facts), c.expected) << c.name;
}

TEST(ActivationRules, StartCellWinsOnceNothingIsLeftToCollect)
{
    struct Case
    {
        bool gathering;
        std::int32_t required;
        bool noneLeft;
        bool wins;
    };
    // Outside the gathering the start never wins; while gathering, a required count of 0 or -1
    // wins even with masks left, while 3 wins only once noneLeft is true.
    const Case cases[] = {
        {false, 0, true, false}, {true, 0, false, true}, {true, -1, false, true},
        {true, 3, false, false}, {true, 3, true, true},  {false, 3, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startCellWins(c.gathering, c.required, c.noneLeft), c.wins)
            << c.gathering << " " << c.required << " " << c.noneLeft;
}

TEST(ActivationRules, PairingComparesPictures)
{
    // `a` is a selected red, `b` an unselected blue and `c` an unselected red, so only the
    // pictures tell b and c apart.
    const Cell a = cellOf(CellType::COLOR("red"), true, "red");
    const Cell b = cellOf(CellType::COLOR("blue"), false, "blue");
    const Cell c = cellOf(CellType::COLOR("red"), false, "red");
    // No selection gives Select, a different picture gives Reselect, and the same picture gives
    // Pair.
    EXPECT_EQ(pairStep(nullptr, a), PairStep::Select);
    EXPECT_EQ(pairStep(&a, b), PairStep::Reselect);
    EXPECT_EQ(pairStep(&a, c), PairStep::Pair);
}

TEST(ActivationRules, FlameRiseEndsInTheGatheringOnlyAfterTheLastPair)
{
    // Only with the first two flags true does the phase end, and the third flag then chooses
    // between Gather and GatherAtOnce.
    EXPECT_EQ(afterFlame(false, true, true), AfterFlame::Continue) << "a selection never ends the phase";
    EXPECT_EQ(afterFlame(true, false, true), AfterFlame::Continue);
    EXPECT_EQ(afterFlame(true, true, true), AfterFlame::Gather);
    EXPECT_EQ(afterFlame(true, true, false), AfterFlame::GatherAtOnce);
}

}  // namespace
