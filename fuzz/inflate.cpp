// zlib streams as the packs and the save file hold them. What inflates must deflate and
// inflate back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sys/Failure.h"
#include "platform/sys/Zlib.h"

namespace {

// Far above what the seeds inflate to, small enough for many runs a second.
constexpr std::size_t LIMIT = std::size_t{4} << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string plain;
    try {
        plain = pf::sys::inflate(bytes, LIMIT);
    } catch (const pf::Failure&) {
        return 0;
    }
    if (plain.size() > LIMIT || pf::sys::inflate(pf::sys::deflate(plain, 4), LIMIT) != plain)
        std::abort();
    return 0;
}
