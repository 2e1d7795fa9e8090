#pragma once

#include <string>

#include "platform/sys/Value.h"

namespace pf::sys {

// Writes a value in the tagged text of the save file and the asset packs:
// "n" null, "z"/"i<n>" integers, "t"/"f" flags, "y<len>:<escaped>" strings with "R<idx>"
// back-references, "a...h" arrays ("u<k>" for runs of nulls), "b...h" string maps and
// "c...g" byte-array records. Doubles are written as integers when they are whole and
// fit, else "d<number>", "k" (NaN), "m" (-inf) or "p" (+inf).
class Serializer
{
public:
    // Throws pf::Failure when the value nests deeper than MAX_DEPTH (a shared array that
    // holds itself would never end).
    static std::string run(const Value& value);

    static constexpr int MAX_DEPTH = 256;
};

}  // namespace pf::sys
