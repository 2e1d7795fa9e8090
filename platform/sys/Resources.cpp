/*
 * Looks a resource up by a linear scan of the generated table and copies its bytes on a match.
 */
#include "platform/sys/Resources.h"

namespace pf::sys {

NullableText Resources::getString(const std::string& name)
{
    for (const Entry& entry : table()) {
        if (name == entry.name)
            return std::string(entry.bytes, entry.size);
    }
    return std::nullopt;
}

}  // namespace pf::sys
