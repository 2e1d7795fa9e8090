#pragma once

#include <cstdint>
#include <string>

namespace levelcheck {

// One broken rule. Chapter and level name the element by its key attribute, or by its
// position in the file when it has none; rows and places count from 1, 0 when they do not apply.
struct Breach
{
    std::string chapter{};
    std::string level{};
    std::int32_t row = 0;
    std::int32_t place = 0;
    std::string message{};

    bool operator==(const Breach&) const = default;
};

// "file: chapter 2, level 3, row 1, place 4: message", leaving out what is not known.
std::string describe(const std::string& file, const Breach& breach);

}  // namespace levelcheck
