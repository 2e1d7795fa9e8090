/*
 * Decides what landing on a cell does. Most functions take facts and return a decision:
 * arrivalRule maps a cell kind and ArrivalFacts to an effect and the tutorial tally it increases.
 * tallyField and tutorialText then give the saved counter and the text key for that tally, and
 * both throw for Tally::None. The other helpers decide the weird switch, the exits of an auto cell
 * and whether it shows red. turnMeanInGathering changes the cell it is given, turning it to mean
 * while gathering.
 */
#include "game/ArrivalRules.h"

#include "app/Com.h"
#include "platform/sys/Failure.h"

namespace {

using Kind = CellType::Kind;

// The tally grows; its text shows only for the first TUTORIAL arrivals.
ArrivalRule tutorial(Tally tally, std::int32_t before, bool silent)
{
    // before counts the earlier arrivals: once it reaches Com::TUTORIAL, or when silent is set,
    // the text is dropped, but the tally is still returned so it keeps growing.
    if (before >= Com::TUTORIAL || silent)
        return {ArrivalEffect::ChooseMove, tally};
    return {ArrivalEffect::Tutorial, tally};
}

}  // namespace

Tally tallyOf(const CellType& type)
{
    switch (type.kind()) {
    case Kind::START: return Tally::Start;
    case Kind::NEUTRAL: return Tally::Neutral;
    case Kind::COLOR: return Tally::Color;
    case Kind::MEAN: return Tally::Mean;
    default: return Tally::None;
    }
}

std::int32_t& tallyField(SaveTutorial& tutorial, Tally tally)
{
    switch (tally) {
    case Tally::Start: return tutorial.seenStart;
    case Tally::Neutral: return tutorial.seenNeutral;
    case Tally::Color: return tutorial.seenColor;
    case Tally::Mean: return tutorial.seenMean;
    case Tally::None: break;
    }
    // Tally::None has no counter, so a caller must rule it out first.
    throw pf::Failure("no tutorial tally");
}

ArrivalRule arrivalRule(const CellType& type, const ArrivalFacts& facts)
{
    const ArrivalRule plain{};
    // A bonus run suppresses the tutorial for start, neutral, colour and mean cells. Active colour
    // and mean cells give the plain rule. Start counts only while gathering, and a mean cell
    // reached while gathering counts silently.
    switch (type.kind()) {
    case Kind::START:
        if (facts.bonusRun || !facts.gathering)
            return plain;
        return tutorial(Tally::Start, facts.tallyBefore, false);
    case Kind::NEUTRAL:
        if (facts.bonusRun)
            return plain;
        return tutorial(Tally::Neutral, facts.tallyBefore, false);
    case Kind::COLOR:
        if (facts.bonusRun || facts.active)
            return plain;
        return tutorial(Tally::Color, facts.tallyBefore, false);
    case Kind::MEAN:
        if (facts.bonusRun || facts.active)
            return plain;
        return tutorial(Tally::Mean, facts.tallyBefore, facts.gathering);
    case Kind::BROKEN: return {ArrivalEffect::Broken, Tally::None};
    case Kind::WEIRD:
        if (facts.active)
            return plain;
        return {ArrivalEffect::Weird, Tally::None};
    case Kind::BACKTOSTART: return {ArrivalEffect::BackToStart, Tally::None};
    case Kind::EJECT: return {ArrivalEffect::Eject, Tally::None};
    case Kind::AUTO: return {ArrivalEffect::Auto, Tally::None};
    case Kind::PAUSE: return {ArrivalEffect::Pause, Tally::None};
    case Kind::TELEPORT:
    case Kind::MADTELEPORT:
    case Kind::IRON:
    case Kind::RAINBOW:
    case Kind::SHADOW:
    case Kind::ROTATE: return plain;
    }
    // Values outside the listed kinds fall back to the plain rule.
    return plain;
}

TutorialText tutorialText(Tally tally)
{
    switch (tally) {
    case Tally::Start: return {"tutorial_seenStartActive", false, true};
    case Tally::Neutral: return {"tutorial_seenNeutral", true, false};
    case Tally::Color: return {"tutorial_seenColor", true, true};
    case Tally::Mean: return {"tutorial_seenMean", true, true};
    case Tally::None: break;
    }
    // As in tallyField, None has no text and throws.
    throw pf::Failure("no tutorial text");
}

bool weirdSwitchesOn(std::int32_t draw)
{
    // The comparison is strict: a draw equal to Com::WEIRD_MODE leaves the switch off.
    return draw > Com::WEIRD_MODE;
}

std::vector<std::pair<MOVE, std::int32_t>> autoExits(const IndexEntry& entry)
{
    std::vector<std::pair<MOVE, std::int32_t>> exits;
    const std::pair<MOVE, std::int32_t> all[] = {{MOVE::MOVE_LEFT, entry.left},
                                                 {MOVE::MOVE_RIGHT, entry.right},
                                                 {MOVE::MOVE_UP, entry.up},
                                                 {MOVE::MOVE_DOWN, entry.down}};
    for (const auto& exit : all) {
        // A negative index means there is no exit that way; the exits that remain keep the order
        // left, right, up, down.
        if (exit.second >= 0)
            exits.push_back(exit);
    }
    return exits;
}

bool autoShowsRed(std::int32_t difficultyLevel, bool replay)
{
    // Red is shown on medium difficulty or in any replay.
    return difficultyLevel == Com::MEDIUM || replay;
}

bool turnMeanInGathering(Cell& cell, bool gathering)
{
    // The result is true only when the cell changed: active neutral cells, and cells outside
    // gathering, are left as they are.
    if (!gathering || !cell.type.sameKind(CellType::NEUTRAL()) || cell.state.active)
        return false;
    cell.type = CellType::MEAN();
    cell.particleSystem = "mean";
    return true;
}
