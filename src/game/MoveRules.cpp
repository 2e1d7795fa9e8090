/*
 * Geometry and small choices for moving masks: where a sliding mask starts and ends, where a bump
 * lands, whether a weird draw is fake, which flame height applies, the colour flame's file name,
 * and the placeholder cell for a fake mask. Each reads only its arguments and the Com constants.
 */
#include "game/MoveRules.h"

#include "ParticleEngine/ParticleSystemEntry.h"
#include "app/Com.h"
#include "level/Cell.h"

namespace {

// How far beyond the stage edge a sliding mask goes.
constexpr double OFFSTAGE = 100.0;
// In HD the horizontal bar stands this far from the stage's top or bottom edge.
constexpr double HD_BAR_MARGIN = 100.0;

}  // namespace

SlideEnds slideEnds(MOVE direction, const StageBox& stage, double maskX, double maskY)
{
    switch (direction) {
    // Each slide starts 100 beyond one edge on the mask's current cross position and ends 100
    // beyond the opposite edge on the stage centre; MOVE_RIGHT on a stage 1000 wide runs x from
    // -100 to 1100.
    case MOVE::MOVE_RIGHT: return {-OFFSTAGE, maskY, stage.width + OFFSTAGE, stage.centerY};
    case MOVE::MOVE_LEFT: return {stage.width + OFFSTAGE, maskY, -OFFSTAGE, stage.centerY};
    case MOVE::MOVE_UP: return {maskX, stage.height + OFFSTAGE, stage.centerX, -OFFSTAGE};
    case MOVE::MOVE_DOWN: return {maskX, -OFFSTAGE, stage.centerX, stage.height + OFFSTAGE};
    }
    return {};
}

BumpPlacement bumpPlacement(MOVE direction, const MaskBox& mask, bool hd, double stageHeight, double barHeight)
{
    switch (direction) {
    case MOVE::MOVE_LEFT: return {true, mask.x - mask.width};
    case MOVE::MOVE_RIGHT: return {true, mask.x + mask.width};
    // Horizontal bumps sit one mask width beside the mask. In HD a vertical bump sits 100 from the
    // top, or stageHeight - barHeight - 100 from the top when going down (660 for height 800 and
    // bar 40); in SD it sits one mask height away.
    case MOVE::MOVE_UP: return {false, hd ? HD_BAR_MARGIN : mask.y - mask.height};
    case MOVE::MOVE_DOWN: return {false, hd ? stageHeight - barHeight - HD_BAR_MARGIN : mask.y + mask.height};
    }
    return {};
}

bool weirdDrawIsFake(std::int32_t draw)
{
    // A draw equal to WEIRD_MODE is not fake.
    return draw > Com::WEIRD_MODE;
}

std::int32_t leavingFlameOffset(const std::optional<ParticleSystemEntry>& color, bool wasActive)
{
    if (!color)
        return 0;
    // A missing entry or a missing offset gives 0.
    return (wasActive ? color->activeY : color->y).value_or(0);
}

std::int32_t arrivingFlameOffset(const std::optional<ParticleSystemEntry>& preset, const Cell& cell)
{
    if (!preset)
        return 0;
    // A happy cell counts as raised when ok or active; any other cell only when active.
    const bool raised = cell.state.isHappy ? cell.state.ok || cell.state.active : cell.state.active;
    return (raised ? preset->activeY : preset->y).value_or(0);
}

std::string colorFlameFile(const Cell& cell, bool hd)
{
    return cell.pic + (hd ? "HD.plist" : ".plist");
}

std::shared_ptr<Cell> makeFakeCell()
{
    // A new neutral cell on every call, with idx -1, marked fake once built.
    auto cell = std::make_shared<Cell>(Cell{.pic = "NN", .idx = -1, .type = CellType::NEUTRAL()});
    cell->state.isFake = true;
    return cell;
}
