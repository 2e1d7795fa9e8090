// The preset list: read into the registry, then every key it names looked up, plain and HD.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ParticleEngine/ParticleSystem.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ParticleSystem::load(text, size % 2 == 0 ? pf::sys::NullableText("part") : std::nullopt);
    } catch (const pf::Failure&) {
        return 0;
    }
    // The keys come from the same text; parsing it again is the plain way to list them.
    const auto root = pf::sys::Xml::parse(text).firstElement();
    for (const pf::sys::Xml& element : root->elements()) {
        const std::string key = element.attribute("key").value_or("");
        ParticleSystem::get(key, false);
        ParticleSystem::get(key.starts_with("HD_") ? key.substr(3) : key, true);
    }
    return 0;
}
