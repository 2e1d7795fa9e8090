/*
 * Builds the tile layer a screen draws its mask on. It loads the atlas for the current art size,
 * puts the layer's view on the screen and adds one empty group to the layer. All three are
 * returned for the caller to fill and hold.
 */
#include "screens/MaskLayer.h"

#include "app/App.h"
#include "app/AppState.h"
#include "game/MaskAtlas.h"
#include "platform/tiles/SparrowTilesheet.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"

std::tuple<std::shared_ptr<pf::tiles::SparrowTilesheet>, std::shared_ptr<pf::tiles::TileLayer>,
           std::shared_ptr<pf::tiles::TileGroup>>
addMaskLayer(AppState& screen)
{
    auto sheet = MaskAtlas::load(App::HD);
    auto layer = std::make_shared<pf::tiles::TileLayer>(sheet);
    screen.addChild(layer->view());
    auto group = std::make_shared<pf::tiles::TileGroup>();
    layer->addChild(group);
    group->init(*layer);
    return {sheet, layer, group};
}
