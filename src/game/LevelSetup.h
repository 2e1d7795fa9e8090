#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sys/Text.h"

struct SaveSlot;

// The rules by which the playing screen sets a level up, on plain values.

// What a run of the playing screen plays; a replay is told apart before a bonus run.
enum class RunMode { Quest, Replay, Bonus };
RunMode runModeOf(bool replay, bool playRainbow);

// The chapter and level keys a run plays, and the name of its grid (null: the chapter's).
struct LevelChoice
{
    std::int32_t chapter = 0;
    std::int32_t level = 0;
    pf::sys::NullableText mapName;
};
// A replay reads the position of the replayed level in the quest catalogue, a bonus run
// plays level 0 of the first chapter, the quest the saved position. Throws for a replay
// index the catalogue does not reach.
LevelChoice chooseLevel(RunMode mode, std::int32_t levelIdx, const SaveSlot& slot, bool shadow);
// A saved quest position that names no level of the selected catalogue is a saved number out
// of range like any other: the new game's position takes its place, with one diagnostic line.
void keepKnownPosition(SaveSlot& slot);

// Masks to collect in the gathering: the level's own count when it gives one, else the
// grid's; on EASY a count of 4 or more is one lower.
std::int32_t requiredMasks(std::optional<std::int32_t> levelMasks, std::int32_t gridRequired, std::int32_t difficulty);

// Seconds of the countdown, computed in doubles: the level's time units of Com::TIMER when
// it gives some, else the grid's budget; with a pad 95 % of it, rounded up; 4 more on EASY;
// none in a bonus run.
std::int32_t levelSeconds(std::optional<std::int32_t> levelTime, std::int32_t gridTime, bool pad,
                          std::int32_t difficulty, bool bonus);

// Font names (without ".fnt" or "_0.png") for the stage size.
std::string bigFontName(double stageWidth);
std::string smallFontName(double stageHeight);

// Where the steps bar and the countdown bar stand.
double stepsBarY(double stageHeight, double barHeight);
double timerY(double colorBarY, double stageHeight);

// The number shown before a level: the replay chooser's own number in a replay (its index
// counted from 1), else the number of the level about to be won.
std::string levelNumberText(bool replay, std::int32_t levelIdx, std::int32_t levelCount);

// The text keys of the escape menu's entries, in order.
std::array<std::string, 3> escapeMenuKeys(bool bonus);
