// The tagged text of the save file and the asset packs. What reads must write again and
// read back to the same data, and the packs' own reader must read what the general reader
// reads or leave the text to it, alike with every element reader the processor runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ValueDump.h"
#include "platform/sys/ByteRecords.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Serializer.h"
#include "platform/sys/Unserializer.h"

namespace {

// The records as the general reader's map, written again.
std::string writtenAgain(const std::vector<pf::sys::ByteRecord>& records)
{
    auto map = std::make_shared<pf::sys::ValueMap>();
    for (const pf::sys::ByteRecord& record : records)
        map->set(record.key, pf::sys::Value(record.bytes));
    return pf::sys::Serializer::run(pf::sys::Value(map));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto records = pf::sys::readByteRecords(text, pf::sys::ElementReader::EachElement);
    for (const pf::sys::ElementReader reader : pf::sys::elementReaders()) {
        const auto same = pf::sys::readByteRecords(text, reader);
        if (same.has_value() != records.has_value() || (same && writtenAgain(*same) != writtenAgain(*records)))
            std::abort();
    }
    pf::sys::Value value;
    try {
        value = pf::sys::Unserializer::run(text);
    } catch (const pf::Failure&) {
        if (records)
            std::abort();
        return 0;
    }
    if (records && writtenAgain(*records) != pf::sys::Serializer::run(value))
        std::abort();
    const pf::sys::Value again = pf::sys::Unserializer::run(pf::sys::Serializer::run(value));
    if (dumpValue(again) != dumpValue(value))
        std::abort();
    return 0;
}
