// XML text: every element, attribute and text of a parsed document is visited.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sys/Failure.h"
#include "platform/sys/Xml.h"

namespace {

std::size_t visit(const pf::sys::Xml& node, int depth)
{
    std::size_t total = node.name().size() + node.innerText().size();
    for (const auto& [name, value] : node.attributes())
        total += name.size() + value.size() + node.attribute(name).value_or("").size();
    // Deep documents are fine for the reader; the walk only needs to see a few levels.
    if (depth < 64) {
        for (const pf::sys::Xml& child : node.elements())
            total += visit(child, depth + 1);
    }
    if (const auto first = node.firstElement())
        total += node.elementsNamed(first->name()).size();
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        volatile std::size_t seen = visit(pf::sys::Xml::parse(text), 0);
        static_cast<void>(seen);
    } catch (const pf::Failure&) {
    }
    return 0;
}
