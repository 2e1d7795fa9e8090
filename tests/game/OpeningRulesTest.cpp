/*
 * Tests two opening rules: firstNewKind returns the first kind, in the list's own order, that the
 * given predicate reports as not known, or nullopt when every kind is known or the list is empty;
 * startHintDue holds for start counts below twenty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/OpeningRules.h"

TEST(OpeningRules, FirstKindMissingFromTheGalleryInGridOrder)
{
    const std::vector<CellType> kinds = {CellType::START(), CellType::WEIRD(), CellType::NEUTRAL(), CellType::BROKEN()};
    // Builds a predicate that reports a kind as known unless it is in `missing`; the list is
    // captured by value, so the predicate does not depend on the temporary argument.
    const auto knownExcept = [](std::vector<CellType> missing) {
        return [missing](const CellType& kind) {
            return std::find(missing.begin(), missing.end(), kind) == missing.end();
        };
    };
    EXPECT_EQ(firstNewKind(kinds, knownExcept({})), std::nullopt);
    // Both WEIRD and BROKEN are unknown, but WEIRD comes second in `kinds` and BROKEN fourth, so
    // the order of `kinds`, not of `missing`, decides.
    EXPECT_EQ(firstNewKind(kinds, knownExcept({CellType::BROKEN(), CellType::WEIRD()})), CellType::WEIRD());
    EXPECT_EQ(firstNewKind(kinds, knownExcept({CellType::BROKEN()})), CellType::BROKEN());
    EXPECT_EQ(firstNewKind({}, knownExcept({CellType::BROKEN()})), std::nullopt);
}

TEST(OpeningRules, StartHintForTheFirstTwentyStarts)
{
    EXPECT_TRUE(startHintDue(0));
    EXPECT_TRUE(startHintDue(19));
    EXPECT_FALSE(startHintDue(20));
    EXPECT_FALSE(startHintDue(21));
}
