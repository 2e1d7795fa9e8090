/*
 * Checks the arrival rules directly, without playing a level. arrivalRule turns a cell kind and
 * the facts of the moment into an effect and a tutorial tally. The helpers around it map a tally
 * to its record field and its text, decide the weird-mode draw, list an auto cell's exits, decide
 * when the direction dot is red, and turn a neutral cell mean. Each table row gives its facts in
 * the order named above the table: bonus run, gathering, active, tally before.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Com.h"
#include "game/ArrivalRules.h"
#include "platform/sys/Failure.h"

namespace {

// One row of the rule table. The name becomes the instance's name suffix, so each name must be
// unique and made only of letters and digits.
struct ArrivalCase
{
    const char* name;
    CellType type;
    // Brace-initialised in the order bonusRun, gathering, active, tallyBefore; a bare {} leaves
    // every fact false and the tally at zero.
    ArrivalFacts facts;
    ArrivalEffect effect;
    // Tally::None when the arrival grows no tally. In the rows, a bonus run gives None for the
    // start, neutral, colour and mean kinds alike.
    Tally tally;
};

// {bonusRun, gathering, active, tallyBefore}
const ArrivalCase arrivalCases[] = {
    {"StartFirstPhase", CellType::START(), {false, false, false, 0}, ArrivalEffect::ChooseMove, Tally::None},
    {"StartGathering", CellType::START(), {false, true, false, 0}, ArrivalEffect::Tutorial, Tally::Start},
    {"StartGatheringTaught", CellType::START(), {false, true, false, 20}, ArrivalEffect::ChooseMove, Tally::Start},
    {"StartGatheringBonus", CellType::START(), {true, true, false, 0}, ArrivalEffect::ChooseMove, Tally::None},
    {"Neutral", CellType::NEUTRAL(), {false, false, false, 19}, ArrivalEffect::Tutorial, Tally::Neutral},
    {"NeutralTaught", CellType::NEUTRAL(), {false, false, false, 20}, ArrivalEffect::ChooseMove, Tally::Neutral},
    {"NeutralGathering", CellType::NEUTRAL(), {false, true, true, 0}, ArrivalEffect::Tutorial, Tally::Neutral},
    {"NeutralBonus", CellType::NEUTRAL(), {true, false, false, 0}, ArrivalEffect::ChooseMove, Tally::None},
    {"Color", CellType::COLOR("red"), {false, false, false, 3}, ArrivalEffect::Tutorial, Tally::Color},
    {"ColorSelected", CellType::COLOR("red"), {false, false, true, 3}, ArrivalEffect::ChooseMove, Tally::None},
    {"ColorTaught", CellType::COLOR("red"), {false, false, false, 25}, ArrivalEffect::ChooseMove, Tally::Color},
    {"ColorBonus", CellType::COLOR("red"), {true, false, false, 0}, ArrivalEffect::ChooseMove, Tally::None},
    {"MeanFirstPhase", CellType::MEAN(), {false, false, false, 0}, ArrivalEffect::Tutorial, Tally::Mean},
    {"MeanGathering", CellType::MEAN(), {false, true, false, 0}, ArrivalEffect::ChooseMove, Tally::Mean},
    {"MeanCollected", CellType::MEAN(), {false, true, true, 0}, ArrivalEffect::ChooseMove, Tally::None},
    {"MeanTaught", CellType::MEAN(), {false, false, false, 20}, ArrivalEffect::ChooseMove, Tally::Mean},
    {"MeanBonus", CellType::MEAN(), {true, false, false, 0}, ArrivalEffect::ChooseMove, Tally::None},
    {"Broken", CellType::BROKEN(), {true, true, true, 0}, ArrivalEffect::Broken, Tally::None},
    {"Weird", CellType::WEIRD(), {false, false, false, 0}, ArrivalEffect::Weird, Tally::None},
    {"WeirdDone", CellType::WEIRD(), {false, false, true, 0}, ArrivalEffect::ChooseMove, Tally::None},
    {"BackToStart", CellType::BACKTOSTART(), {}, ArrivalEffect::BackToStart, Tally::None},
    {"Eject", CellType::EJECT(), {true, false, false, 0}, ArrivalEffect::Eject, Tally::None},
    {"Auto", CellType::AUTO(), {}, ArrivalEffect::Auto, Tally::None},
    {"PauseFirstPhase", CellType::PAUSE(), {}, ArrivalEffect::Pause, Tally::None},
    {"PauseGathering", CellType::PAUSE(), {false, true, false, 0}, ArrivalEffect::Pause, Tally::None},
    {"Teleport", CellType::TELEPORT(2), {}, ArrivalEffect::ChooseMove, Tally::None},
    {"MadTeleport", CellType::MADTELEPORT(), {}, ArrivalEffect::ChooseMove, Tally::None},
    {"Iron", CellType::IRON(), {}, ArrivalEffect::ChooseMove, Tally::None},
    {"Rainbow", CellType::RAINBOW(), {true, false, false, 0}, ArrivalEffect::ChooseMove, Tally::None},
    {"Shadow", CellType::SHADOW(), {true, false, false, 0}, ArrivalEffect::ChooseMove, Tally::None},
    {"Rotate", CellType::ROTATE(), {}, ArrivalEffect::ChooseMove, Tally::None},
};

class ArrivalRuleTable : public testing::TestWithParam<ArrivalCase>
{};

// Read with the rows, the tutorial stops at twenty: Neutral at 19 gives Tutorial and NeutralTaught
// at 20 gives ChooseMove. Both still name Tally::Neutral, so the count keeps growing after its
// text has stopped.
TEST_P(ArrivalRuleTable, GivesEffectAndTally)
{
    const ArrivalCase& c = GetParam();
    // The rule depends only on the kind and the facts passed here, so each row stands on its own.
    const ArrivalRule rule = arrivalRule(c.type, c.facts);
    EXPECT_EQ(rule.effect, c.effect);
    EXPECT_EQ(rule.tally, c.tally);
    // A rule only ever grows the tally of its own kind.
    if (rule.tally != Tally::None) {
        // Ties every non-None tally to the kind's own, so a neutral arrival can never grow, say,
        // the mean tally through this rule.
        EXPECT_EQ(rule.tally, tallyOf(c.type));
    }
}

// Names each instance after its row, for example
// Kinds/ArrivalRuleTable.GivesEffectAndTally/NeutralTaught.
INSTANTIATE_TEST_SUITE_P(Kinds, ArrivalRuleTable, testing::ValuesIn(arrivalCases),
                         [](const testing::TestParamInfo<ArrivalCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(ArrivalRules, EveryKindHasARule)
{
    // Builds every kind below CellType::COUNT with empty facts; whenever its rule names a tally,
    // that tally must have a tutorial text that tutorialText gives without throwing.
    for (std::int32_t index = 0; index < CellType::COUNT; ++index) {
        const std::string arg = "1";
        // Indices 2 and 3 get a one-element argument list holding "1", all others an empty span;
        // arg lives to the end of the iteration, so the span outlives the fromIndex call.
        const CellType type =
            CellType::fromIndex(index, index == 2 || index == 3 ? std::span(&arg, 1) : std::span<const std::string>());
        const ArrivalRule rule = arrivalRule(type, {});
        if (rule.tally != Tally::None) {
            EXPECT_NO_THROW(tutorialText(rule.tally));
        }
    }
}

// tallyField returns a reference into the record. Four distinct values catch two tallies sharing
// one field, and None, which has no field, must throw pf::Failure.
TEST(ArrivalRules, TallyFieldsAreTheTutorialRecordsOwn)
{
    SaveTutorial tutorial;
    tallyField(tutorial, Tally::Start) = 1;
    tallyField(tutorial, Tally::Neutral) = 2;
    tallyField(tutorial, Tally::Color) = 3;
    tallyField(tutorial, Tally::Mean) = 4;
    EXPECT_EQ(tutorial.seenStart, 1);
    EXPECT_EQ(tutorial.seenNeutral, 2);
    EXPECT_EQ(tutorial.seenColor, 3);
    EXPECT_EQ(tutorial.seenMean, 4);
    EXPECT_THROW(tallyField(tutorial, Tally::None), pf::Failure);
}

// key is the text's entry; random means one member of the list under the key is shown; helpLine
// means the help line appears. Start is the only non-random text, and neutral the only one without
// a help line.
TEST(ArrivalRules, TutorialTextsAndHelpLines)
{
    struct Case
    {
        Tally tally;
        const char* key;
        bool random;
        bool helpLine;
    };
    const Case cases[] = {{Tally::Start, "tutorial_seenStartActive", false, true},
                          {Tally::Neutral, "tutorial_seenNeutral", true, false},
                          {Tally::Color, "tutorial_seenColor", true, true},
                          {Tally::Mean, "tutorial_seenMean", true, true}};
    for (const Case& c : cases) {
        const TutorialText text = tutorialText(c.tally);
        EXPECT_EQ(text.key, c.key);
        EXPECT_EQ(text.random, c.random) << c.key;
        EXPECT_EQ(text.helpLine, c.helpLine) << c.key;
    }
}

// Of draws 0 to 99, only 56 through 99 switch weird mode on, which is 44 values; the pair 55 and
// 56 pins the bound, so moving it by one either way fails.
TEST(ArrivalRules, WeirdModeSwitchesOnAboveTheThreshold)
{
    std::int32_t on = 0;
    for (std::int32_t draw = 0; draw < 100; ++draw)
        on += weirdSwitchesOn(draw) ? 1 : 0;
    EXPECT_EQ(on, 44);
    EXPECT_FALSE(weirdSwitchesOn(55));
    EXPECT_TRUE(weirdSwitchesOn(56));
}

// Exits keep the order left, right, up, down, each with its target index. A direction left unset
// is skipped, while 0 is a real target: some.right = 0 is kept.
TEST(ArrivalRules, AutoExitsInOrderLeftRightUpDown)
{
    IndexEntry all;
    all.left = 4;
    all.right = 6;
    all.up = 1;
    all.down = 9;
    const auto exits = autoExits(all);
    ASSERT_EQ(exits.size(), 4u);
    EXPECT_EQ(exits[0], std::make_pair(MOVE::MOVE_LEFT, 4));
    EXPECT_EQ(exits[1], std::make_pair(MOVE::MOVE_RIGHT, 6));
    EXPECT_EQ(exits[2], std::make_pair(MOVE::MOVE_UP, 1));
    EXPECT_EQ(exits[3], std::make_pair(MOVE::MOVE_DOWN, 9));

    IndexEntry some;
    some.right = 0;
    some.down = 3;
    const auto two = autoExits(some);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], std::make_pair(MOVE::MOVE_RIGHT, 0));
    EXPECT_EQ(two[1], std::make_pair(MOVE::MOVE_DOWN, 3));

    // An entry with no direction set gives no exits.
    EXPECT_TRUE(autoExits(IndexEntry{}).empty());
}

// Outside a replay only medium shows red; in a replay both easy and hard do.
TEST(ArrivalRules, AutoDirectionShowsRedOnMediumOrInAReplay)
{
    EXPECT_FALSE(autoShowsRed(Com::EASY, false));
    EXPECT_TRUE(autoShowsRed(Com::MEDIUM, false));
    EXPECT_FALSE(autoShowsRed(Com::HARD, false));
    EXPECT_TRUE(autoShowsRed(Com::EASY, true));
    EXPECT_TRUE(autoShowsRed(Com::HARD, true));
}

// turnMeanInGathering changes the cell in place and reports whether it did. Only a neutral,
// inactive cell in the gathering turns: it takes the mean kind and the "mean" particle system.
TEST(ArrivalRules, NeutralTurnsMeanOnlyInTheGathering)
{
    Cell neutral{.type = CellType::NEUTRAL(), .particleSystem = "neutral"};
    EXPECT_FALSE(turnMeanInGathering(neutral, false));
    EXPECT_EQ(neutral.type, CellType::NEUTRAL());

    Cell active = neutral;
    active.state.active = true;
    EXPECT_FALSE(turnMeanInGathering(active, true));
    EXPECT_EQ(active.type, CellType::NEUTRAL());

    EXPECT_TRUE(turnMeanInGathering(neutral, true));
    EXPECT_EQ(neutral.type, CellType::MEAN());
    EXPECT_EQ(neutral.particleSystem, "mean");
    // After turning, the cell is no longer neutral, so a second call changes nothing.
    EXPECT_FALSE(turnMeanInGathering(neutral, true)) << "a mean cell stays what it is";

    Cell start{.type = CellType::START(), .particleSystem = "start"};
    // A start cell never turns, and its particle system is left alone.
    EXPECT_FALSE(turnMeanInGathering(start, true));
    EXPECT_EQ(start.particleSystem, "start");
}

}  // namespace
