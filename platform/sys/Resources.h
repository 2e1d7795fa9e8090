#pragma once

#include "platform/sys/Text.h"

#include <cstddef>
#include <span>
#include <string>

namespace pf::sys {

// Text resources built into the program: every file of the folder resources/ (but its
// README.txt) under its file name, embedded by the build (cmake/Resources.cmake).
class Resources
{
public:
    // The resource's bytes; null when the program carries no resource of that name.
    static NullableText getString(const std::string& name);

private:
    struct Entry
    {
        const char* name;
        const char* bytes;
        std::size_t size;
    };

    // Defined in the source file the build generates from the folder.
    static std::span<const Entry> table();
};

}  // namespace pf::sys
