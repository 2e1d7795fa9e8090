// The tagged text of the save file and the asset packs. What reads must write again and
// read back to the same data, and the packs' own reader must read what the general reader
// reads or leave the text to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "ValueDump.h"
#include "platform/sys/ByteRecords.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Serializer.h"
#include "platform/sys/Unserializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto records = pf::sys::readByteRecords(text);
    pf::sys::Value value;
    try {
        value = pf::sys::Unserializer::run(text);
    } catch (const pf::Failure&) {
        if (records)
            std::abort();
        return 0;
    }
    if (records) {
        auto map = std::make_shared<pf::sys::ValueMap>();
        for (const pf::sys::ByteRecord& record : *records)
            map->set(record.key, pf::sys::Value(record.bytes));
        if (pf::sys::Serializer::run(pf::sys::Value(map)) != pf::sys::Serializer::run(value))
            std::abort();
    }
    const pf::sys::Value again = pf::sys::Unserializer::run(pf::sys::Serializer::run(value));
    if (dumpValue(again) != dumpValue(value))
        std::abort();
    return 0;
}
