/*
 * Checks the pure rules behind the in-level indicators. It covers which objective pictures change
 * alpha and which panel text shows in each phase, and how the first line of a text is cut. It also
 * covers where the panel texts sit around the first picture and which exit indicators each pair of
 * difficulty and visual mode gets. Each test passes plain values to a free function and compares
 * what it returns, so no display or asset state is set up.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "app/Com.h"
#include "game/IndicatorRules.h"

namespace {

using Alphas = std::array<std::optional<double>,
                          4>;  // target_1, target_2, target_22, target_3
// An empty optional in an expected alpha slot means the rule leaves that picture's alpha as it is,
// which is not the same as setting it to 0.0.
constexpr std::optional<double> KEEP = std::nullopt;

}  // namespace

TEST(IndicatorRules, ObjectivePanelByPhase)
{
    const struct
    {
        const char* name;
        bool gathering;
        // With zero or a negative count, gathering shows target_22 and the back-to-start text even
        // when allCollected is false. The remaining count is then left untouched.
        std::int32_t requiredFire;
        bool allCollected;
        Alphas alpha;
        ObjectiveText text;
        RemainingText remaining;
    } cases[] = {
        {"first phase", false, 3, false, {1.0, KEEP, KEEP, KEEP}, ObjectiveText::SeenStart, RemainingText::Untouched},
        {"first phase, nothing to collect",
         false,
         0,
         true,
         {1.0, KEEP, KEEP, KEEP},
         ObjectiveText::SeenStart,
         RemainingText::Untouched},
        {"gathering", true, 3, false, {0.0, 1.0, KEEP, KEEP}, ObjectiveText::Gather, RemainingText::Count},
        {"all collected", true, 3, true, {0.0, 0.0, KEEP, 1.0}, ObjectiveText::BackToStart, RemainingText::Cleared},
        {"gathering, nothing to collect",
         true,
         0,
         true,
         {0.0, KEEP, 1.0, KEEP},
         ObjectiveText::BackToStart,
         RemainingText::Untouched},
        {"gathering, none required",
         true,
         -1,
         false,
         {0.0, KEEP, 1.0, KEEP},
         ObjectiveText::BackToStart,
         RemainingText::Untouched},
    };
    // Each expectation streams the case name, so a failure names its row.
    for (const auto& c : cases) {
        const Objective objective = objectiveOf(c.gathering, c.requiredFire, c.allCollected);
        EXPECT_EQ(objective.alpha, c.alpha) << c.name;
        EXPECT_EQ(objective.text, c.text) << c.name;
        EXPECT_EQ(objective.remaining, c.remaining) << c.name;
    }
}

TEST(IndicatorRules, FirstLineOfAText)
{
    // Everything before the first newline is kept. A text that starts with a newline, an empty
    // text and an absent text all give the empty string.
    EXPECT_EQ(firstLine(std::string("Gather the masks\nthen go back")), "Gather the masks");
    EXPECT_EQ(firstLine(std::string("one line")), "one line");
    EXPECT_EQ(firstLine(std::string("\nsecond")), "");
    EXPECT_EQ(firstLine(std::string("")), "");
    EXPECT_EQ(firstLine(std::nullopt), "");
}

TEST(IndicatorRules, PanelTextsAroundTheFirstPicture)
{
    // The picture is at (200, 100) and is 64 x 48. The objective text goes half the width plus 20
    // to the left, 200 - 32 - 20 = 148, and half the height plus 5 down, 100 + 24 + 5 = 129.
    const PanelPoint text = objectiveTextPlace(200, 100, 64, 48);
    EXPECT_EQ(text.x, 200 - 32 - 20);
    EXPECT_EQ(text.y, 100 + 24 + 5);
    // The count text uses only the position: from (200, 100) it lands 50 left and 30 up, at (150,
    // 70).
    const PanelPoint count = remainingTextPlace(200, 100);
    EXPECT_EQ(count.x, 150);
    EXPECT_EQ(count.y, 70);
}

TEST(IndicatorRules, IndicatorsByDifficultyAndVisualMode)
{
    // expected is indexed directly by the Com constants, so they must fall in 0 to 2. On HARD
    // difficulty no exit indicator shows for any mode. On the other difficulties, only the MEDIUM
    // visual mode swaps the mini maps for edge dots.
    const ExitIndicators expected[3][3] = {
        // visual mode EASY, MEDIUM, HARD
        {ExitIndicators::MiniMaps, ExitIndicators::EdgeDots, ExitIndicators::MiniMaps},  // difficulty EASY
        {ExitIndicators::MiniMaps, ExitIndicators::EdgeDots, ExitIndicators::MiniMaps},  // MEDIUM
        {ExitIndicators::None, ExitIndicators::None, ExitIndicators::None},              // HARD
    };
    for (std::int32_t difficulty : {Com::EASY, Com::MEDIUM, Com::HARD})
        for (std::int32_t mode : {Com::EASY, Com::MEDIUM, Com::HARD})
            EXPECT_EQ(exitIndicatorsOf(difficulty, mode), expected[difficulty][mode])
                << "difficulty " << difficulty << " visual mode " << mode;
}
