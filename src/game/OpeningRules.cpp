/*
 * Picks the first level kind the gallery does not hold, scanning in the given order, and decides
 * from a start count whether a tutorial hint is due.
 */
#include "game/OpeningRules.h"

#include "app/Com.h"

std::optional<CellType> firstNewKind(std::span<const CellType> kinds,
                                     const std::function<bool(const CellType&)>& inGallery)
{
    for (const CellType& kind : kinds) {
        if (!inGallery(kind))
            return kind;
    }
    return std::nullopt;
}

bool startHintDue(std::int32_t seenStartBefore)
{
    return seenStartBefore < Com::TUTORIAL;
}
