/*
 * Works out what a finished run leads to: the saved count and flags of a quest win, the next quest
 * position from the chapter catalogue, a replay's comparison with the stored step count, and the
 * screen for each ending or for leaving a level. Every screen choice goes through orStartGame, so
 * an empty table entry falls back to the start-game menu, and an empty start-game entry throws.
 */
#include "game/OutcomeRules.h"

#include "app/Com.h"
#include "app/Screens.h"
#include "platform/sys/Failure.h"

QuestWin questWin(std::int32_t levelCountBefore)
{
    QuestWin win;
    win.levelCount = levelCountBefore + 1;
    // The position is written only below SHADOW_COST; the bonus opens exactly at RAINBOW_COST and
    // again at every count from SHADOW_COST up.
    win.writesPosition = win.levelCount < Com::SHADOW_COST;
    win.opensBonus = win.levelCount == Com::RAINBOW_COST || win.levelCount >= Com::SHADOW_COST;
    return win;
}

std::optional<QuestPosition> nextQuestPosition(const ChapterList& catalogue, const ChapterRecord& chapter,
                                               std::int32_t levelKey)
{
    if (!chapter.key)
        return std::nullopt;
    if (!Chapter::isLastLevel(chapter, levelKey)) {
        const std::int32_t next = Chapter::getNextLevelKey(chapter, levelKey);
        if (next < 0)
            return std::nullopt;
        return QuestPosition{*chapter.key, next};
    }
    // After the chapter's last level, the catalogue is searched for the chapter keyed one higher,
    // so the catalogue's order does not matter.
    for (const auto& following : catalogue) {
        if (following && following->key == *chapter.key + 1) {
            // A following chapter with no first level, or a negative one, gives no position
            // instead of a negative one.
            if (!following->firstLevel || *following->firstLevel < 0)
                return std::nullopt;
            return QuestPosition{*following->key, *following->firstLevel};
        }
    }
    return std::nullopt;
}

std::int32_t storedRecord(const std::vector<std::int32_t>& record, std::int32_t levelIdx)
{
    if (levelIdx < 0 || static_cast<std::size_t>(levelIdx) >= record.size())
        return 0;
    return record[static_cast<std::size_t>(levelIdx)];
}

ReplayOutcome replayOutcome(std::int32_t stored, std::int32_t steps)
{
    // n is always the non-negative difference, e.g. stored 12 and steps 9 give Better with n 3; a
    // stored 0 (no record) makes any positive step count Worse.
    if (steps < stored)
        return {ReplayResult::Better, stored - steps, "performance_better"};
    if (steps == stored)
        return {ReplayResult::Same, 0, "performance_same"};
    return {ReplayResult::Worse, steps - stored, "performance_worse"};
}

namespace {

// A screen the table does not hold yet is stood in for by the start-game menu, so a run
// never ends on a switch to nothing.
ScreenClass orStartGame(ScreenClass screen)
{
    if (screen != nullptr)
        return screen;
    if (Screens::get().startGame == nullptr)
        throw pf::Failure("Screens: no start-game menu in the screen table");
    return Screens::get().startGame;
}

}  // namespace

ScreenClass nextScreen(Outcome outcome)
{
    const Screens& screens = Screens::get();
    switch (outcome) {
    case Outcome::QuestWin:
    case Outcome::Ejection: return orStartGame(screens.game);
    case Outcome::BonusOpened:
    case Outcome::RainbowWin:
    // These endings fall through to the start-game menu below.
    case Outcome::TimeOut: break;
    case Outcome::ReplayWin: return orStartGame(screens.replay);
    case Outcome::ShadowWin: return orStartGame(screens.winGame);
    }
    return orStartGame(screens.startGame);
}

ScreenClass abandonScreen(bool maskGalleryEnabled)
{
    return orStartGame(maskGalleryEnabled ? Screens::get().startGame : Screens::get().title);
}
