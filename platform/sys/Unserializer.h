#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sys/Value.h"

namespace pf::sys {

// Reads one value of the tagged text that Serializer writes; bytes after it are ignored
// (the save file's text carries NUL padding). Every failure is a pf::Failure with a text.
//
// The input is untrusted: nothing is read past its end, lengths, indices and counts are
// checked before use, nesting is limited to MAX_DEPTH, the only class is the byte-array
// record, and runs of nulls ("u") may add at most MAX_NULLS values in one text.
// A map key must be a string ("Invalid map key"); the byte-array record's fields must
// have their types ("Invalid field value:" and the name), and every member of its "b"
// array must be an integer from 0 to 255.
class Unserializer
{
public:
    static Value run(std::string_view text);

    static constexpr int MAX_DEPTH = 256;
    static constexpr std::size_t MAX_NULLS = std::size_t{1} << 20;
};

}  // namespace pf::sys
