/*
 * Caches decoded particle pictures by path in a process-wide map, so get reads and decodes a file
 * once and then hands every caller the same shared picture until resetState clears the map.
 */
#include "ParticleEngine/ParticleTextures.h"

#include "platform/display/BitmapData.h"
#include "platform/sys/Files.h"

#include <map>
#include <vector>

namespace {

std::map<std::string, std::shared_ptr<pf::display::BitmapData>>& decoded()
{
    static std::map<std::string, std::shared_ptr<pf::display::BitmapData>> pictures;
    return pictures;
}

}  // namespace

std::shared_ptr<pf::display::BitmapData> ParticleTextures::get(const std::string& path)
{
    auto& pictures = decoded();
    if (const auto found = pictures.find(path); found != pictures.end())
        return found->second;
    const std::vector<std::uint8_t> bytes = pf::sys::Files::readBytes(path);
    auto picture = pf::display::BitmapData::loadFromBytes(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
    // Reached only after reading and decoding succeed, so a failed path is tried again on its next
    // request.
    pictures.emplace(path, picture);
    return picture;
}

void ParticleTextures::resetState()
{
    decoded().clear();
}
