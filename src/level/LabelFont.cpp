#include "level/LabelFont.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/NME.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/Files.h"
#include "platform/text/PxBitmapFont.h"

std::shared_ptr<pf::text::PxBitmapFont> loadLabelFont()
{
    const std::string description = NME::getAssetContent("assets/fonts/ubuntip.fnt");
    const std::vector<std::uint8_t> png = pf::sys::Files::readBytes(NME::getAssetPath("assets/fonts/ubuntip_0.png"));
    const auto page = pf::display::BitmapData::loadFromBytes(
        std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    auto font = std::make_shared<pf::text::PxBitmapFont>();
    font->loadAngelCode(page, description);
    return font;
}
