// zlib streams as the packs and the save file hold them, under an output limit that the
// first byte chooses (64 bytes to 16 KiB). What inflates must stay within the limit, and
// deflate and inflate back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    std::string plain;
    try {
        plain = pf::sys::inflate(bytes, limit);
    } catch (const pf::Failure&) {
        return 0;
    }
    if (plain.size() > limit || pf::sys::inflate(pf::sys::deflate(plain, 4), limit) != plain)
        std::abort();
    return 0;
}
