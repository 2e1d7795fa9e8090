#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The objective panel's pictures, in the order of their alpha slots below.
enum class ObjectivePicture { Target1, Target2, Target22, Target3 };

// The objective line under the pictures.
enum class ObjectiveText {
    SeenStart,    // a tutorial line drawn anew at every refresh
    Gather,       // the first line of the gathering text
    BackToStart,  // everything is collected: back to the start
};

// What the count of masks still to collect does.
enum class RemainingText { Untouched, Count, Cleared };

// One refresh of the objective panel: the alpha each picture takes (none:
// untouched), the line to write and what becomes of the count.
struct Objective
{
    std::array<std::optional<double>, 4> alpha{};
    ObjectiveText text = ObjectiveText::SeenStart;
    RemainingText remaining = RemainingText::Untouched;
};
Objective objectiveOf(bool gathering, std::int32_t requiredFire, bool allCollected);

// The text up to its first line break; "" for a null text.
std::string firstLine(const std::optional<std::string>& text);

// Where the objective line stands: under target_1 (centre x, y; size w, h),
// shifted left.
struct PanelPoint
{
    double x = 0.0;
    double y = 0.0;
};
PanelPoint objectiveTextPlace(double targetX, double targetY, double targetWidth, double targetHeight);
// Where the count of masks still to collect stands, above target_1.
PanelPoint remainingTextPlace(double targetX, double targetY);

// Which exit indicators a player sees: none on the hard difficulty, the edge
// dots in the medium visual mode, the sketches of the neighbours otherwise.
enum class ExitIndicators { None, EdgeDots, MiniMaps };
ExitIndicators exitIndicatorsOf(std::int32_t difficultyLevel, std::int32_t visualMode);
