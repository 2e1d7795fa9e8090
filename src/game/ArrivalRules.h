#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "app/CellType.h"
#include "app/SaveTutorial.h"
#include "level/Cell.h"
#include "level/IndexEntry.h"
#include "level/MOVE.h"

// What the arrival on a cell does once the common part (gallery, indicators) has run.
enum class ArrivalEffect {
    ChooseMove,   // nothing more: the player moves on
    Tutorial,     // the kind's tutorial text (and the saved game is written)
    Broken,       // the broken-cell notice
    Weird,        // the cell may switch weird mode on: draw, see weirdSwitchesOn
    BackToStart,  // the notice, then back to the start cell
    Eject,        // the white flash, then the level starts again
    Auto,         // the mask moves on by itself
    Pause,        // the countdown holds
};

// The tutorial tally an arrival grows.
enum class Tally { None, Start, Neutral, Color, Mean };

// What the arrival rule reads of the run and the cell.
struct ArrivalFacts
{
    bool bonusRun = false;
    bool gathering = false;
    bool active = false;           // the cell's state.active
    std::int32_t tallyBefore = 0;  // the kind's tally before this arrival
};

struct ArrivalRule
{
    ArrivalEffect effect = ArrivalEffect::ChooseMove;
    Tally tally = Tally::None;  // grows by one whether or not the text shows
};

// The rule of a kind. The tally is the one of tallyOf(type): read it into
// facts.tallyBefore first.
ArrivalRule arrivalRule(const CellType& type, const ArrivalFacts& facts);

// The tally the rule of a kind may grow; None for kinds without tutorial text.
Tally tallyOf(const CellType& type);
std::int32_t& tallyField(SaveTutorial& tutorial, Tally tally);

// The text of a tally's tutorial: its language key, whether it is one random member of a
// list, and whether the "activate" help line goes with it.
struct TutorialText
{
    std::string_view key;
    bool random = false;
    bool helpLine = false;
};
TutorialText tutorialText(Tally tally);

// A weird cell switches weird mode on when a draw below 100 is above the threshold.
bool weirdSwitchesOn(std::int32_t draw);

// The exits of an auto cell in the order left, right, up, down, with their cell numbers.
std::vector<std::pair<MOVE, std::int32_t>> autoExits(const IndexEntry& entry);

// Whether the drawn direction of an auto cell shows as a red dot.
bool autoShowsRed(std::int32_t difficultyLevel, bool replay);

// A neutral cell entered during the gathering becomes a mean mask for the rest of the
// level. Answers whether it changed.
bool turnMeanInGathering(Cell& cell, bool gathering);
