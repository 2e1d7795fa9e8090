// The tagged text of the save file and the asset packs. What reads must write again and
// read back to the same data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ValueDump.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Serializer.h"
#include "platform/sys/Unserializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pf::sys::Value value;
    try {
        value = pf::sys::Unserializer::run(text);
    } catch (const pf::Failure&) {
        return 0;
    }
    const pf::sys::Value again = pf::sys::Unserializer::run(pf::sys::Serializer::run(value));
    if (dumpValue(again) != dumpValue(value))
        std::abort();
    return 0;
}
