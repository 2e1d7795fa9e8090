#include "app/AngelCodeFont.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/NME.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/Files.h"
#include "platform/text/PxBitmapFont.h"

std::shared_ptr<pf::text::PxBitmapFont> loadAngelCodeFont(const std::string& fntPath, const std::string& pngPath)
{
    const std::string description = NME::getAssetContent(fntPath);
    const std::vector<std::uint8_t> png = pf::sys::Files::readBytes(NME::getAssetPath(pngPath));
    const auto page = pf::display::BitmapData::loadFromBytes(
        std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    auto font = std::make_shared<pf::text::PxBitmapFont>();
    font->loadAngelCode(page, description);
    return font;
}
