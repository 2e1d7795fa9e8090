// An asset pack: one zlib stream of the serialized map from asset path to byte-array
// record. The first byte chooses what the rest is: the pack file as it is (odd), or the
// serialized map that gets compressed first (even), so the fuzzer also reaches the map
// and the records behind a valid stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/AssetManager.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string bytes = (data[0] & 1) != 0 ? std::string(rest) : pf::sys::deflate(rest, 1);
    AssetManager::Paths entries;
    try {
        entries = AssetManager::decodePack(bytes, "fuzz.dat");
    } catch (const pf::Failure&) {
        return 0;
    }
    for (const auto& [path, buffer] : entries) {
        if (buffer && !buffer->lengthFits())
            std::abort();
        volatile std::size_t seen = path.size() + (buffer ? buffer->content().size() : 0);
        static_cast<void>(seen);
    }
    return 0;
}
