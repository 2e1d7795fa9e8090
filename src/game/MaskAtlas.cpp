/*
 * Names the sprite atlas files and mask frame names for the hd or sd art, and loads that atlas:
 * load reads the xml frame list as text and pairs it with the png's bitmap data in a
 * SparrowTilesheet.
 */
#include "game/MaskAtlas.h"

#include "app/AssetManager.h"
#include "app/CellType.h"
#include "app/Com.h"
#include "platform/sys/ByteArray.h"
#include "platform/tiles/SparrowTilesheet.h"

namespace {

constexpr const char* COLOUR_ICON = "happy";

}  // namespace

std::string MaskAtlas::folder(bool hd)
{
    return hd ? "hd" : "sd";
}

std::string MaskAtlas::picture(bool hd)
{
    const std::string d = folder(hd);
    return "media/gfx/sprites/" + d + "/" + d + ".png";
}

std::string MaskAtlas::frameList(bool hd)
{
    const std::string d = folder(hd);
    return "media/gfx/sprites/" + d + "/" + d + ".xml";
}

std::string MaskAtlas::frameOfIcon(const std::string& icon, bool hd)
{
    // Example for icon "happy": "HD_happy_mask" in high definition, "happy_mask_hd" otherwise.
    return hd ? "HD_" + icon + "_mask" : icon + "_mask_hd";
}

std::string MaskAtlas::frameOf(const CellType& kind, bool hd)
{
    // All colour kinds share the one icon, whatever Com::getTypeIcon would give them.
    const std::string icon = kind.kind() == CellType::Kind::COLOR ? COLOUR_ICON : Com::getTypeIcon(kind);
    return frameOfIcon(icon, hd);
}

std::shared_ptr<pf::tiles::SparrowTilesheet> MaskAtlas::load(bool hd)
{
    const auto bytes = AssetManager::get(frameList(hd))->content();
    const std::string frames(bytes.begin(), bytes.end());
    return std::make_shared<pf::tiles::SparrowTilesheet>(AssetManager::getBitmapData(picture(hd)), frames);
}
