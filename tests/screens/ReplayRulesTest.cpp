/*
 * Pins the replay screen's rules: how many replays are offered, which is selected first, what a
 * missing record reads and how many levels all chapters hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "screens/AppStateReplay.h"

namespace {

TEST(ReplayRules, Count_BoundedByTheCatalogue)
{
    // The count is clamped to 0 up to the catalogue size: 50 against 12 gives 12, and -3 gives 0.
    EXPECT_EQ(replayCount(5, 50), 5);
    EXPECT_EQ(replayCount(50, 12), 12);
    EXPECT_EQ(replayCount(0, 50), 0);
    EXPECT_EQ(replayCount(7, 0), 0);
    EXPECT_EQ(replayCount(-3, 50), 0);
}

TEST(ReplayRules, FirstIndex_LastReplayedWhenInReach)
{
    struct Case
    {
        std::int32_t curChallenge, count, expected;
    };
    // The last replayed challenge is kept only while 0 <= curChallenge < count; 5 of 5, 40 of 12
    // and -1 fall back to 0.
    const std::vector<Case> cases = {{3, 5, 3}, {4, 5, 4}, {5, 5, 0}, {40, 12, 0}, {-1, 5, 0}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(replayFirstIndex(c.curChallenge, c.count), c.expected) << c.curChallenge << " of " << c.count;
}

TEST(ReplayRules, Record_MissingReadsZero)
{
    const std::vector<std::int32_t> records = {31, 44, 18};
    EXPECT_EQ(replayRecord(records, 0), 31);
    EXPECT_EQ(replayRecord(records, 2), 18);
    EXPECT_EQ(replayRecord(records, 3), 0);
    EXPECT_EQ(replayRecord(records, -1), 0);
    EXPECT_EQ(replayRecord({}, 0), 0);
}

TEST(ReplayRules, CatalogueLevelCount_AllChaptersTogether)
{
    // Each chapter holds one levels entry keyed by the given number, or none when it is negative;
    // the expected 3+2=5 and 4+0+0=4 follow those keys, not how many entries there are.
    auto chapter = [](int levels) {
        auto record = std::make_shared<ChapterRecord>();
        if (levels >= 0)
            record->levels.emplace(static_cast<std::size_t>(levels), std::make_shared<LevelRecord>());
        return record;
    };
    EXPECT_EQ(catalogueLevelCount({}), 0);
    EXPECT_EQ(catalogueLevelCount({chapter(3), chapter(2)}), 5);
    EXPECT_EQ(catalogueLevelCount({chapter(4), chapter(-1), chapter(0)}), 4);
}

}  // namespace
