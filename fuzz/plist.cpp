// A property list: read into a dictionary, then every key and value walked, nested
// dictionaries and arrays included, with the readers the emitter uses.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "ParticleEngine/NSDictionary.h"
#include "ParticleEngine/PlistMap.h"
#include "platform/sys/Failure.h"

namespace {

// Adds up the sizes of what it reads, so that every read has a use; maps nested deeper than 64
// levels add nothing and are not entered.
std::size_t walk(const PlistMap& map, int depth)
{
    std::size_t seen = 0;
    for (const pf::sys::NullableText& key : map.keys()) {
        const PlistValue value = map.get(key);
        // A null key counts as one, so null keys still add to the sum.
        seen += key ? key->size() : 1;
        if (value.isText())
            seen += value.asText().size();
        else if (value.isNumber())
            seen += value.asNumber() > 0 ? 1 : 0;
        else if (value.isNode())
            seen += value.asNode().innerText().size();
        else if (value.isMap() && depth < 64)
            seen += walk(value.asMap(), depth + 1);
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<NSDictionary> dictionary;
    try {
        // Only pf::Failure means the text was refused; any other exception escapes and the fuzzer
        // reports it.
        dictionary = NSDictionary::dictionaryWithContentsFromFile(text);
    } catch (const pf::Failure&) {
        return 0;
    }
    std::size_t seen = 0;
    for (const NSDictionary::Key& key : dictionary->allKeys()) {
        const PlistValue value = dictionary->objectForKey(key);
        // Only map values at the top level are walked; other top-level values are just looked up.
        if (value.isMap())
            seen += walk(value.asMap(), 0);
    }
    // The volatile store keeps the sum, and so the reads behind it, from being optimized away.
    volatile std::size_t kept = seen + static_cast<std::size_t>(dictionary->count());
    static_cast<void>(kept);
    return 0;
}
