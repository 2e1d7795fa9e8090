#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/ByteArray.h"
#include "platform/sys/ByteElements.h"

namespace pf::sys {

// One entry of a map from text to byte-array record, in the order of the text.
struct ByteRecord
{
    std::string key;
    std::shared_ptr<ByteArray> bytes;
};

// Reads a map from text to byte-array record in the layout Serializer writes it, straight
// from the text: names are compared where they lie, integers parsed in place and each
// record's bytes counted, then written once. Answers nothing for a text in any other layout,
// valid or not (an escaped field name, a null record, a byte written "i0007"): Unserializer
// reads those, so what this answers is always what Unserializer would have read.
std::optional<std::vector<ByteRecord>> readByteRecords(std::string_view text);
// The same with the arrays' elements read by `elements`, one of elementReaders().
std::optional<std::vector<ByteRecord>> readByteRecords(std::string_view text, ElementReader elements);

}  // namespace pf::sys
