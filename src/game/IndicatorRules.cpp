/*
 * Turns the gathering state and the screen's settings into plain decisions for the objective
 * panel: which picture alphas change, which line and count to show, where those texts stand, and
 * which exit indicators the player gets. Each function reads only its arguments and the Com
 * constants.
 */
#include "game/IndicatorRules.h"

#include "app/Com.h"

namespace {

constexpr std::size_t slot(ObjectivePicture picture)
{
    return static_cast<std::size_t>(picture);
}

}  // namespace

Objective objectiveOf(bool gathering, std::int32_t requiredFire, bool allCollected)
{
    Objective objective;
    auto& alpha = objective.alpha;
    if (!gathering) {
        alpha[slot(ObjectivePicture::Target1)] = 1.0;
        objective.text = ObjectiveText::SeenStart;
        return objective;
    }
    // Once the gathering runs, target_1 is hidden in every branch; with no masks required, Target2
    // and Target3 stay unset (untouched) and only Target22 is shown.
    alpha[slot(ObjectivePicture::Target1)] = 0.0;
    if (requiredFire <= 0) {
        alpha[slot(ObjectivePicture::Target22)] = 1.0;
        objective.text = ObjectiveText::BackToStart;
    } else if (allCollected) {
        alpha[slot(ObjectivePicture::Target2)] = 0.0;
        alpha[slot(ObjectivePicture::Target3)] = 1.0;
        objective.text = ObjectiveText::BackToStart;
        objective.remaining = RemainingText::Cleared;
    } else {
        alpha[slot(ObjectivePicture::Target2)] = 1.0;
        objective.text = ObjectiveText::Gather;
        objective.remaining = RemainingText::Count;
    }
    return objective;
}

std::string firstLine(const std::optional<std::string>& text)
{
    if (!text)
        return "";
    // With no line break, find gives npos and substr keeps the whole text.
    return text->substr(0, text->find('\n'));
}

PanelPoint objectiveTextPlace(double targetX, double targetY, double targetWidth, double targetHeight)
{
    return {targetX - targetWidth * 0.5 - 20.0, targetY + targetHeight * 0.5 + 5.0};
}

PanelPoint remainingTextPlace(double targetX, double targetY)
{
    return {targetX - 50.0, targetY - 30.0};
}

ExitIndicators exitIndicatorsOf(std::int32_t difficultyLevel, std::int32_t visualMode)
{
    if (difficultyLevel == Com::HARD)
        return ExitIndicators::None;
    if (visualMode == Com::MEDIUM)
        return ExitIndicators::EdgeDots;
    return ExitIndicators::MiniMaps;
}
