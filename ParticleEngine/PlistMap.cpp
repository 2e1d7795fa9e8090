/*
 * Stores text keys in a hash and the null key in a separate optional slot, and routes each
 * operation by whether the key is null; size, keys and values count the null slot as one more
 * entry.
 */
#include "ParticleEngine/PlistMap.h"

PlistValue PlistMap::get(const pf::sys::NullableText& key) const
{
    if (!key) {
        if (!nullEntry_)
            return PlistValue();
        return *nullEntry_;
    }
    const PlistValue* found = entries_.get(*key);
    // An absent text key answers a default-built value, which is null.
    return found != nullptr ? *found : PlistValue();
}

bool PlistMap::exists(const pf::sys::NullableText& key) const
{
    return key ? entries_.exists(*key) : nullEntry_.has_value();
}

void PlistMap::set(const pf::sys::NullableText& key, PlistValue value)
{
    if (key)
        entries_.set(*key, std::move(value));
    else
        nullEntry_ = std::move(value);
}

void PlistMap::remove(const pf::sys::NullableText& key)
{
    if (key)
        entries_.remove(*key);
    else
        nullEntry_.reset();
}

std::size_t PlistMap::size() const
{
    // A map with "a", "b" and a null-key entry has size 3.
    return entries_.size() + (nullEntry_ ? 1 : 0);
}

std::vector<pf::sys::NullableText> PlistMap::keys() const
{
    std::vector<pf::sys::NullableText> result;
    // size already counts the null slot, so this reserve covers every emplace below.
    result.reserve(size());
    if (nullEntry_)
        result.emplace_back(std::nullopt);
    entries_.forEach([&result](const std::string& key, const PlistValue&) { result.emplace_back(key); });
    return result;
}

std::vector<PlistValue> PlistMap::values() const
{
    std::vector<PlistValue> result;
    result.reserve(size());
    if (nullEntry_)
        result.push_back(*nullEntry_);
    entries_.forEach([&result](const std::string&, const PlistValue& value) { result.push_back(value); });
    return result;
}
