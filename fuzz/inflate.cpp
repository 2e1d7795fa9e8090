// zlib streams as the packs and the save file hold them, under an output limit that the
// first byte chooses (64 bytes to 16 KiB). What inflates, streamed or whole, must stay within
// the limit; a stream the streaming inflater reads the whole one reads alike; and deflate then
// either inflater gives the same bytes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/Failure.h"
#include "platform/sys/Zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t limit = (std::size_t{data[0]} + 1) * 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::optional<std::string> whole;
    try {
        whole = std::string(pf::sys::inflateWhole(bytes, limit).view());
    } catch (const pf::Failure&) {
    }
    if (whole && whole->size() > limit)
        std::abort();
    std::string plain;
    try {
        plain = pf::sys::inflate(bytes, limit);
    } catch (const pf::Failure&) {
        return 0;
    }
    const std::string again = pf::sys::deflate(plain, 4);
    if (plain.size() > limit || whole != plain || pf::sys::inflate(again, limit) != plain ||
        pf::sys::inflateWhole(again, limit).view() != plain)
        std::abort();
    return 0;
}
