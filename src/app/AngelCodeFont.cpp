#include "app/AngelCodeFont.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/NME.h"
#include "app/WeakCache.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/Files.h"
#include "platform/text/PxBitmapFont.h"

namespace {

// A big page takes long to decode, and several text boxes use the same one at once.
WeakCache<pf::display::BitmapData> pages;

}  // namespace

std::shared_ptr<pf::text::PxBitmapFont> loadAngelCodeFont(const std::string& fntPath, const std::string& pngPath)
{
    std::string description = NME::getAssetContent(fntPath);
    const std::string pagePath = NME::getAssetPath(pngPath);
    // By full path: the same relative path names another file once the working folder moves.
    const auto page = pages.get(pf::sys::Files::fullPath(pagePath), nullptr, [&] {
        const std::vector<std::uint8_t> png = pf::sys::Files::readBytes(pagePath);
        return pf::display::BitmapData::loadFromBytes(
            std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), pngPath);
    });
    auto font = std::make_shared<pf::text::PxBitmapFont>();
    font->loadAngelCode(page, std::move(description), fntPath);
    return font;
}
