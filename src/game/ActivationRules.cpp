/*
 * Stateless decision helpers for the game screen. They decide which teleport follows another,
 * build the text for an unlisted teleport, and choose the branch taken when a cell is activated, a
 * cell is paired or a flame has risen. The caller supplies the facts and acts on the returned
 * value.
 */
#include "game/ActivationRules.h"

#include <algorithm>

#include "app/Com.h"

std::optional<std::int32_t> nextTeleport(const std::vector<std::int32_t>& order, std::int32_t ownId)
{
    const auto own = std::find(order.begin(), order.end(), ownId);
    if (own == order.end())
        return std::nullopt;
    const auto next = std::next(own);
    // Wraps after the last id. For order {4,7,9}, ownId 9 gives 4 and ownId 4 gives 7. A duplicate
    // id is resolved from its first occurrence. front() is reached only when ownId was found, so
    // the list is not empty.
    return next == order.end() ? order.front() : *next;
}

std::string unknownTeleportText(std::int32_t teleportId, const std::optional<std::int32_t>& chapterKey,
                                const std::optional<std::int32_t>& levelKey)
{
    const auto text = [](const std::optional<std::int32_t>& key) {
        return key ? std::to_string(*key) : std::string("null");
    };
    // For example, id 5, chapter 2 and no level key give "unknown Teleport ! [5,2,null]".
    return "unknown Teleport ! [" + std::to_string(teleportId) + "," + text(chapterKey) + "," + text(levelKey) + "]";
}

bool isBeginner(std::int32_t levelCount)
{
    return levelCount < Com::SHOW_MESSAGE;
}

Activation activationOf(const Cell& cell, const ActivationFacts& facts)
{
    using Kind = CellType::Kind;
    const Kind kind = cell.type.kind();
    // Checks run in priority order. Time-out beats everything, and a bonus run's rainbow or shadow
    // cell wins even during the gathering. The start cell is checked before any gathering rule.
    if (facts.timeUp)
        return Activation::Nothing;
    if (facts.bonusRun && (kind == Kind::RAINBOW || kind == Kind::SHADOW))
        return Activation::BonusWin;
    if (kind == Kind::START)
        return Activation::StartCell;
    if (facts.gathering && kind == Kind::MEAN && !cell.state.active)
        return Activation::Collect;
    if (facts.gathering)
        return Activation::GatherIdle;
    // Outside the gathering, only a happy cell that is not yet active goes on to pairing.
    if (!cell.state.isHappy || cell.state.active)
        return Activation::Ignore;
    return Activation::Pair;
}

bool startCellWins(bool gathering, std::int32_t requiredFire, bool noneLeftToCollect)
{
    // With requiredFire 0 or below, the start cell wins as soon as the gathering is on, whatever
    // is left to collect.
    return gathering && (requiredFire <= 0 || noneLeftToCollect);
}

PairStep pairStep(const Cell* lastActivated, const Cell& current)
{
    if (lastActivated == nullptr)
        return PairStep::Select;
    return lastActivated->pic == current.pic ? PairStep::Pair : PairStep::Reselect;
}

AfterFlame afterFlame(bool found, bool colorBarComplete, bool levelHasNeutrals)
{
    if (!found || !colorBarComplete)
        return AfterFlame::Continue;
    return levelHasNeutrals ? AfterFlame::Gather : AfterFlame::GatherAtOnce;
}
