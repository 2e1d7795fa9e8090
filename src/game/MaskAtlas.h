#pragma once

#include <memory>
#include <string>

class CellType;
namespace pf::tiles {
class SparrowTilesheet;
}

// Where the mask pictures are: the sprite atlas of the art size in use ("hd" or "sd") and
// the frame names of the masks in it. Every coloured mask shows the one "happy" face.
class MaskAtlas
{
public:
    MaskAtlas() = delete;

    // "hd" or "sd".
    static std::string folder(bool hd);
    // "media/gfx/sprites/<d>/<d>.png" and its frame list ".xml".
    static std::string picture(bool hd);
    static std::string frameList(bool hd);
    // "HD_" + icon + "_mask" in high definition, else icon + "_mask_hd".
    static std::string frameOfIcon(const std::string& icon, bool hd);
    // The frame of a kind's mask: its icon, "happy" for a colour.
    static std::string frameOf(const CellType& kind, bool hd);

    // The atlas of the art size in use, from the loaded asset packs.
    static std::shared_ptr<pf::tiles::SparrowTilesheet> load(bool hd);
};
