// JSON text. What reads must write again and read back to the same data, but for a number
// too large for a double: read as an infinity, it is written as null.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ValueDump.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Json.h"

namespace {

pf::sys::Value infinitiesAsNull(const pf::sys::Value& value)
{
    if (value.isFloat() && std::isinf(value.asFloat()))
        return {};
    if (value.isArray()) {
        pf::sys::ValueArray members;
        for (const pf::sys::Value& member : value.asArray())
            members.push_back(infinitiesAsNull(member));
        return pf::sys::Value(std::move(members));
    }
    if (value.isMap()) {
        pf::sys::ValueMap fields;
        value.asMap().forEach([&fields](const std::string& key, const pf::sys::Value& field) {
            fields.set(key, infinitiesAsNull(field));
        });
        return pf::sys::Value(std::move(fields));
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pf::sys::Value value;
    try {
        value = pf::sys::parseJson(text);
    } catch (const pf::Failure&) {
        return 0;
    }
    if (dumpValue(pf::sys::parseJson(pf::sys::toJson(value))) != dumpValue(infinitiesAsNull(value)))
        std::abort();
    return 0;
}
