#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "level/Chapter.h"

// What a quest win does to the saved game, from the count of won levels before it.
struct QuestWin
{
    std::int32_t levelCount = 0;  // after the win
    bool writesPosition = false;  // the next quest position is saved
    bool opensBonus = false;      // the bonus labyrinths open (again)
};
QuestWin questWin(std::int32_t levelCountBefore);

struct QuestPosition
{
    std::int32_t chapter = 0;
    std::int32_t level = 0;
};

// The quest position after the level `levelKey` of `chapter`: the next level of the chapter,
// or the first level of the next chapter of `catalogue` after its last level. Null when there
// is none (the last level of the catalogue), so no position of -1 is ever saved.
std::optional<QuestPosition> nextQuestPosition(const ChapterList& catalogue, const ChapterRecord& chapter,
                                               std::int32_t levelKey);

// The step count stored for the replayed level; 0 when the saved game has none.
std::int32_t storedRecord(const std::vector<std::int32_t>& record, std::int32_t levelIdx);

enum class ReplayResult { Better, Same, Worse };
struct ReplayOutcome
{
    ReplayResult result = ReplayResult::Same;
    std::int32_t n = 0;  // the difference in steps
    std::string_view textKey;
};
ReplayOutcome replayOutcome(std::int32_t stored, std::int32_t steps);

// How a run ends, and the screen each ending leads to.
enum class Outcome {
    QuestWin,     // the next quest level
    BonusOpened,  // a quest win at fifty levels or more
    ReplayWin,
    RainbowWin,
    ShadowWin,
    TimeOut,
    Ejection,  // the same level again
};
ScreenClass nextScreen(Outcome outcome);

// Leaving a level: the start-game menu once a mask is in the gallery, else the title.
ScreenClass abandonScreen(bool maskGalleryEnabled);
