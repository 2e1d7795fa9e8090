#pragma once

#include <memory>
#include <tuple>

class AppState;
namespace pf::tiles {
class SparrowTilesheet;
class TileGroup;
class TileLayer;
}  // namespace pf::tiles

// The sprite atlas of the art size in use, a tile layer on it added to the screen and an
// empty group in the layer for the screen's mask: tilesheet, layer, group.
std::tuple<std::shared_ptr<pf::tiles::SparrowTilesheet>, std::shared_ptr<pf::tiles::TileLayer>,
           std::shared_ptr<pf::tiles::TileGroup>>
addMaskLayer(AppState& screen);
