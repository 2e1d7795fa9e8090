#include "WidgetFixture.h"

#include "level/ColorBar.h"
#include "level/IndexEntry.h"
#include "level/Menu.h"
#include "level/MiniMap.h"
#include "level/SmallMap.h"
#include "level/StepsBar.h"
#include "tests/support/GoldenImage.h"

namespace {

using WidgetGolden = WidgetFixture;

const char* const FOLDER = "tests/level/golden";

}  // namespace

// Three entries faded in, the cursor moved to the second, one label locked.
TEST_F(WidgetGolden, MenuMatchesItsGoldenPicture)
{
    auto menu = std::make_shared<Menu>();
    menu->addEntry("play", [] {});
    menu->addEntry("options", [] {});
    menu->addEntry(
        "ENGLISH", [] {}, false, true);
    menu->setPosition(100, 100);
    stage().addChild(menu);
    menu->show(nullptr);
    advance(0.5);
    menu->next();
    stage().step();
    golden::expectGolden(*stage().capture(), FOLDER, "menu.png");
}

// The colour row with the flame over its middle tile, and the steps counter centred above it.
TEST_F(WidgetGolden, BarsMatchTheirGoldenPicture)
{
    WidgetLayer tiles;
    stage().addChild(tiles.layer->view());
    ColorBar colors({"red", "red", "blue", "green", "blue", "green"}, tiles.group);
    colors.draw();
    colors.update(true, "red");
    tiles.layer->render();

    auto steps = std::make_shared<StepsBar>(3);
    steps->loose();
    steps->setX(app->centerAsset(steps->width()));
    steps->setY(600);
    stage().addChild(steps);
    stage().step();
    golden::expectGolden(*stage().capture(), FOLDER, "bars.png");
}

// Every edge dot shown, red at the right, and the four sketches of the playing screen
// for a neighbourhood where every neighbour has all its exits.
TEST_F(WidgetGolden, IndicatorsMatchTheirGoldenPicture)
{
    WidgetLayer dots;
    WidgetLayer sketches;
    stage().addChild(dots.layer->view());
    stage().addChild(sketches.layer->view());
    SmallMap edges(dots.group, true);
    edges.reset();
    edges.left();
    edges.up();
    edges.down();
    edges.right(true);

    IndexEntry all;
    all.left = 1;
    all.right = 2;
    all.up = 3;
    all.down = 4;
    MiniMap map(sketches.group);
    for (MOVE exit : {MOVE::MOVE_LEFT, MOVE::MOVE_DOWN, MOVE::MOVE_UP, MOVE::MOVE_RIGHT}) {
        const MiniMapSketch s = miniMapSketch(exit, all, app->stageWidth, app->stageHeight, app->centerX, app->centerY);
        map.add(s.x, s.y, s.left, s.right, s.up, s.down, s.backLeft, s.backRight, s.backUp, s.backDown,
                exit == MOVE::MOVE_RIGHT);
    }
    dots.layer->render();
    sketches.layer->render();
    stage().step();
    golden::expectGolden(*stage().capture(), FOLDER, "indicators.png");
}
