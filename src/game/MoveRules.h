#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "level/MOVE.h"

struct Cell;
struct ParticleSystemEntry;

// The stage as the moves measure it.
struct StageBox
{
    double width = 0.0;
    double height = 0.0;
    double centerX = 0.0;
    double centerY = 0.0;
};

// Where the current mask slides out to and where the next one slides in from.
// The world scrolls against the move: moving right, the mask leaves to the
// left.
struct SlideEnds
{
    double outX = 0.0;
    double outY = 0.0;
    double inX = 0.0;
    double inY = 0.0;
};
SlideEnds slideEnds(MOVE direction, const StageBox& stage, double maskX, double maskY);

// The mask tile as the bump measures it: centre and size (tile size times
// scale).
struct MaskBox
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// The bar a blocked move flashes and the one coordinate it takes: x for the
// vertical bar (left, right), y for the horizontal one (up, down).
struct BumpPlacement
{
    bool vertical = false;
    double value = 0.0;
};
BumpPlacement bumpPlacement(MOVE direction, const MaskBox& mask, bool hd, double stageHeight, double barHeight);

// A draw of weird mode (0 <= r < 100) shows a fake cell in 44 draws of 100.
bool weirdDrawIsFake(std::int32_t draw);

// Flame heights: an absent preset or value counts 0.
// The leaving flame on the slide-out, from the "color" preset.
std::int32_t leavingFlameOffset(const std::optional<ParticleSystemEntry>& color, bool wasActive);
// The arriving flame on the slide-in, from the cell's own preset: a coloured
// cell stands high once selected or paired, another cell while it is active.
std::int32_t arrivingFlameOffset(const std::optional<ParticleSystemEntry>& preset, const Cell& cell);

// The flame file of a coloured cell, named after its colour.
std::string colorFlameFile(const Cell& cell, bool hd);

// The stand-in cell of weird mode: never in the grid, neutral, without a flame.
std::shared_ptr<Cell> makeFakeCell();
