// The objective panel and the exit indicators of the playing screen.

#include <string>

#include "app/App.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "game/IndicatorRules.h"
#include "level/Cell.h"
#include "level/IndexEntry.h"
#include "level/Map.h"
#include "level/MiniMap.h"
#include "level/SmallMap.h"
#include "level/StepsBar.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"

namespace {

// Width passed to both panel text boxes.
constexpr std::int32_t PANEL_TEXT_WIDTH = 200;

using Game = AppStateGame;

// objectiveOf gives an optional alpha per picture, indexed in the order target_1, target_2,
// target_22, target_3. An empty alpha leaves that picture unchanged, and the list may not be
// longer than four.
void showObjective(Game& screen)
{
    const Objective objective = objectiveOf(screen.gathering, screen.requiredFire, screen.stepsBar->checkLoose());
    const std::shared_ptr<pf::tiles::TileSprite> pictures[] = {screen.target_1, screen.target_2, screen.target_22,
                                                               screen.target_3};
    for (std::size_t i = 0; i < objective.alpha.size(); ++i) {
        if (objective.alpha[i])
            pictures[i]->setAlpha(*objective.alpha[i]);
    }
    // Both the objective text and the remaining count are placed relative to target_1.
    const auto& anchor = *screen.target_1;
    const PanelPoint text = objectiveTextPlace(anchor.x(), anchor.y(), anchor.width(), anchor.height());
    switch (objective.text) {
    case ObjectiveText::SeenStart:
        screen.curTargetText->write(Language::getRandomValue("tutorial_seenStart"), text.y, PANEL_TEXT_WIDTH);
        break;
    case ObjectiveText::Gather:
        // Only the first line of the gathering text fits the panel.
        screen.curTargetText->write(firstLine(Language::get("gather")), text.y, PANEL_TEXT_WIDTH);
        break;
    case ObjectiveText::BackToStart:
        screen.curTargetText->write(Language::get("backtostart"), text.y, PANEL_TEXT_WIDTH);
        break;
    }
    switch (objective.remaining) {
    // Untouched leaves whatever rqText already shows.
    case RemainingText::Untouched: break;
    case RemainingText::Count: {
        const PanelPoint count = remainingTextPlace(anchor.x(), anchor.y());
        // The count comes from the steps bar's remaining field.
        screen.rqText->write(std::to_string(screen.stepsBar->remaining), count.y, PANEL_TEXT_WIDTH);
        screen.rqText->setX(count.x);
        break;
    }
    case RemainingText::Cleared: screen.rqText->write(""); break;
    }
    screen.curTargetText->setX(text.x);
}

void showEdgeDots(Game& screen, const IndexEntry& exits, bool red)
{
    // An exit index below zero means no exit on that side, so no dot is drawn.
    if (exits.left >= 0)
        screen.smallMap->left(red);
    if (exits.right >= 0)
        screen.smallMap->right(red);
    if (exits.up >= 0)
        screen.smallMap->up(red);
    if (exits.down >= 0)
        screen.smallMap->down(red);
}

void showNeighbours(Game& screen, const IndexEntry& exits, bool red)
{
    // sketch holds a reference to the screen's member pointer, so the table never copies the
    // sketches.
    const struct
    {
        MOVE side;
        std::int32_t neighbour;
        const std::shared_ptr<MiniMap>& sketch;
    } neighbours[] = {
        {MOVE::MOVE_LEFT, exits.left, screen.mm_left},
        {MOVE::MOVE_DOWN, exits.down, screen.mm_down},
        {MOVE::MOVE_UP, exits.up, screen.mm_up},
        {MOVE::MOVE_RIGHT, exits.right, screen.mm_right},
    };
    // All four sketches are reset first, so a side without a neighbour stays blank.
    for (const auto& n : neighbours)
        n.sketch->reset();
    const App& app = screen.app;
    for (const auto& n : neighbours) {
        if (n.neighbour < 0)
            continue;
        const auto entry = screen.map->getCell(n.neighbour);
        // A neighbour index missing from the grid is skipped like a missing exit.
        if (!entry)
            continue;
        // miniMapSketch places the neighbour's sketch on that side of the stage and gives its own
        // exits and their back links.
        const MiniMapSketch s =
            miniMapSketch(n.side, *entry, app.stageWidth, app.stageHeight, app.centerX, app.centerY);
        n.sketch->add(s.x, s.y, s.left, s.right, s.up, s.down, s.backLeft, s.backRight, s.backUp, s.backDown, red);
    }
}

}  // namespace

// The objective panel is always redrawn. The exit indicators follow difficulty and visual mode;
// red is passed through, and ironHolds uses it to mark held exits.
void AppStateGame::updateSmallMap(bool red)
{
    showObjective(*this);
    // The panel's pictures are on the indicator layer: draw them whatever the
    // difficulty.
    maplayer->render();
    const SaveSettings& settings = Save::slot().settings;
    const ExitIndicators shown = exitIndicatorsOf(settings.difficultyLevel, settings.visualMode);
    // With no indicators, or before any cell is current, only the panel is drawn.
    if (shown == ExitIndicators::None || !curCell)
        return;
    const auto exits = map->getCell(curCell->idx);
    if (!exits)
        return;
    if (shown == ExitIndicators::EdgeDots)
        showEdgeDots(*this, *exits, red);
    else
        showNeighbours(*this, *exits, red);
    maplayer->render();
}
