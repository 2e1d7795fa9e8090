// JSON text. What reads must write again and read back to the same data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ValueDump.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pf::sys::Value value;
    try {
        value = pf::sys::parseJson(text);
    } catch (const pf::Failure&) {
        return 0;
    }
    if (dumpValue(pf::sys::parseJson(pf::sys::toJson(value))) != dumpValue(value))
        std::abort();
    return 0;
}
