// A ".lang" file: loaded as the English table, then every key read as a text, a list and
// a random pick, as the screens read them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Language.h"
#include "platform/sys/Failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    Language::resetState();
    try {
        Language::load({{"en", content}});
    } catch (const pf::Failure&) {
        return 0;
    }
    for (const auto& entry : Language::parse(content)) {
        const std::string& key = entry.first;
        Language::get(key);
        Language::getArray(key);
        Language::getRandomValue(key);
    }
    return 0;
}
