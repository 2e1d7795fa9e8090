/*
 * Computes the set-up values of a level run from plain inputs: the run mode, the chapter and level
 * to play, the masks to collect, the countdown seconds, and the fonts and bar positions for the
 * stage size. keepKnownPosition rewrites a saved quest position that the chapter catalogue does
 * not know with the new game's defaults. Only chooseLevel and the seconds conversion throw.
 */
#include "game/LevelSetup.h"

#include <cmath>
#include <limits>

#include "app/Com.h"
#include "app/SaveSlot.h"
#include "level/Chapter.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Trace.h"

namespace {

// Rounds up before the range check, so 59.2 becomes 60; a NaN fails both comparisons and throws,
// as does anything past the int32 range.
std::int32_t wholeSeconds(double seconds)
{
    const double up = std::ceil(seconds);
    if (!(up >= std::numeric_limits<std::int32_t>::min() && up <= std::numeric_limits<std::int32_t>::max()))
        throw pf::Failure("Level time out of range: " + std::to_string(seconds));
    return static_cast<std::int32_t>(up);
}

}  // namespace

RunMode runModeOf(bool replay, bool playRainbow)
{
    // Replay is tested first, so a replay with playRainbow set is still a Replay.
    if (replay)
        return RunMode::Replay;
    return playRainbow ? RunMode::Bonus : RunMode::Quest;
}

LevelChoice chooseLevel(RunMode mode, std::int32_t levelIdx, const SaveSlot& slot, bool shadow)
{
    switch (mode) {
    case RunMode::Replay: {
        const auto info = Chapter::getChapterInfo(levelIdx);
        // No info, or info missing either key, is a failure rather than a silent level 0.
        if (!info || !info->chapter || !info->level)
            throw pf::Failure("No quest level at replay index " + std::to_string(levelIdx));
        return {*info->chapter, *info->level, std::nullopt};
    }
    case RunMode::Bonus: return {Chapter::FIRSTCHAPTER, 0, std::string(shadow ? "shadow" : "rainbow")};
    case RunMode::Quest: break;
    }
    return {slot.curChapter, slot.curLevel, std::nullopt};
}

void keepKnownPosition(SaveSlot& slot)
{
    if (Chapter::hasLevel(slot.curChapter, slot.curLevel))
        return;
    const SaveSlot fresh = SaveSlot::defaults();
    pf::sys::trace("LevelSetup", __LINE__,
                   "Saved game position curChapter " + std::to_string(slot.curChapter) + ", curLevel " +
                       std::to_string(slot.curLevel) + " names no level of the catalogue: " +
                       std::to_string(fresh.curChapter) + ", " + std::to_string(fresh.curLevel) + " used");
    slot.curChapter = fresh.curChapter;
    slot.curLevel = fresh.curLevel;
}

std::int32_t requiredMasks(std::optional<std::int32_t> levelMasks, std::int32_t gridRequired, std::int32_t difficulty)
{
    // A level count of 0 or less, or none, falls back to the grid's; on EASY a count of 5 gives 4
    // and 4 gives 3, while 3 stays 3.
    std::int32_t required = levelMasks.value_or(0) > 0 ? *levelMasks : gridRequired;
    if (difficulty == Com::EASY && required >= 4)
        --required;
    return required;
}

std::int32_t levelSeconds(std::optional<std::int32_t> levelTime, std::int32_t gridTime, bool pad,
                          std::int32_t difficulty, bool bonus)
{
    // Example without a level time: gridTime 100 with a pad gives ceil(95.0) = 95, and EASY adds 4
    // for 99. In a bonus run the conversion is skipped, so an out-of-range time does not throw
    // there.
    double seconds = levelTime.value_or(0) > 0 ? *levelTime * Com::TIMER : static_cast<double>(gridTime);
    if (pad)
        seconds = std::ceil(seconds * 0.95);
    if (difficulty == Com::EASY)
        seconds += 4.0;
    return bonus ? 0 : wholeSeconds(seconds);
}

std::string bigFontName(double stageWidth)
{
    return stageWidth > 1300.0 ? "assets/fonts/ubuntu_big" : "assets/fonts/ubuntu_big_lowres";
}

std::string smallFontName(double stageHeight)
{
    return stageHeight > 700.0 ? "assets/fonts/ubuntip" : "assets/fonts/ubuntip_lowres";
}

double stepsBarY(double stageHeight, double barHeight)
{
    // The bar's top stands its own height plus 95 above the bottom on stages taller than 700, plus
    // 75 otherwise; height 800 with a 40-high bar gives 665.
    return stageHeight - barHeight - (stageHeight > 700.0 ? 95.0 : 75.0);
}

double timerY(double colorBarY, double stageHeight)
{
    return stageHeight <= 700.0 ? colorBarY + 20.0 : colorBarY;
}

// Widened to 64 bits so the +1 cannot overflow at the int32 maximum.
std::string levelNumberText(bool replay, std::int32_t levelIdx, std::int32_t levelCount)
{
    // Both count from 1, as the player does: the replay chooser's number, the next quest level.
    return std::to_string(static_cast<std::int64_t>(replay ? levelIdx : levelCount) + 1);
}

std::array<std::string, 3> escapeMenuKeys(bool bonus)
{
    // Only the middle entry changes: a bonus run is abandoned, any other run goes back.
    return {"escape_continue", bonus ? "escape_abandon" : "escape_back", "escape_quit"};
}
