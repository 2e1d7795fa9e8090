#pragma once

#include "ParticleEngine/PlistValue.h"
#include "platform/sys/Hash.h"
#include "platform/sys/Text.h"

#include <cstddef>
#include <optional>
#include <vector>

// The map of a property list: text keys, and a null key of its own, distinct from "".
// The null key holds what the reader finds without a key before it.
class PlistMap
{
public:
    // Null for a missing key and for a stored null alike.
    PlistValue get(const pf::sys::NullableText& key) const;
    bool exists(const pf::sys::NullableText& key) const;
    void set(const pf::sys::NullableText& key, PlistValue value);
    void remove(const pf::sys::NullableText& key);
    std::size_t size() const;

    // The null key first when present, then the text keys in the map's own order.
    std::vector<pf::sys::NullableText> keys() const;
    std::vector<PlistValue> values() const;

private:
    pf::sys::Hash<PlistValue> entries_;
    std::optional<PlistValue> nullEntry_;
};
