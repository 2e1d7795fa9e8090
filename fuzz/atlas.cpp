// A Sparrow atlas description (XML) over a blank picture: every frame it names is looked up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/BitmapData.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Xml.h"
#include "platform/tiles/SparrowTilesheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto picture = std::make_shared<pf::display::BitmapData>(2048, 2048);
    const std::string_view description(reinterpret_cast<const char*>(data), size);
    try {
        const pf::tiles::SparrowTilesheet atlas(picture, description);
        // The names come from the same text; parsing it again is the plain way to list them.
        for (const pf::sys::Xml& atlasElement : pf::sys::Xml::parse(description).elementsNamed("TextureAtlas")) {
            for (const pf::sys::Xml& frame : atlasElement.elementsNamed("SubTexture")) {
                const std::string name = frame.attribute("name").value_or("");
                if (atlas.hasFrame(name) && atlas.frame(name).index >= atlas.tilesheet().tileCount())
                    std::abort();
            }
        }
    } catch (const pf::Failure&) {
    }
    return 0;
}
