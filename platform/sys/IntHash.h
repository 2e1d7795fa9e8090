/*
 * Wraps a std::map from int32 keys to values, so set, get, exists and remove take logarithmic time
 * and keys() and forEach walk the keys in ascending order. get returns a pointer into the map's
 * own node, or null for an absent key; map nodes do not move, so the pointer stays valid until
 * that entry is erased or the IntHash is destroyed.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace pf::sys {

// Integer-keyed map; iteration yields the keys in ascending order.
template <class T> class IntHash
{
public:
    // A key already present gets the new value.
    void set(std::int32_t key, T value) { entries_.insert_or_assign(key, std::move(value)); }

    T* get(std::int32_t key)
    {
        const auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : &found->second;
    }

    const T* get(std::int32_t key) const
    {
        const auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : &found->second;
    }

    bool exists(std::int32_t key) const { return entries_.count(key) != 0; }
    bool remove(std::int32_t key) { return entries_.erase(key) != 0; }
    std::size_t size() const { return entries_.size(); }

    std::vector<std::int32_t> keys() const
    {
        std::vector<std::int32_t> result;
        result.reserve(entries_.size());
        for (const auto& entry : entries_)
            result.push_back(entry.first);
        return result;
    }

    // Calls f(key, value) for every entry by ascending key.
    template <class F> void forEach(F&& f) const
    {
        for (const auto& [key, value] : entries_)
            f(key, value);
    }

private:
    std::map<std::int32_t, T> entries_;
};

}  // namespace pf::sys
