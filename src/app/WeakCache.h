#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

// Decoded assets by key, held weakly: a request while an earlier result is still in use gets
// that same object, and once every user has dropped it the next request decodes afresh, so
// nothing stays in memory only for the cache's sake. An entry serves only while the source it
// was decoded from (the asset's bytes) is alive and is the source asked about.
template <class T> class WeakCache
{
public:
    template <class Decode>
    std::shared_ptr<T> get(const std::string& key, const std::shared_ptr<const void>& source, Decode&& decode)
    {
        Entry& entry = entries_[key];
        if (std::shared_ptr<T> alive = entry.decoded.lock(); alive && entry.source.lock() == source)
            return alive;
        std::shared_ptr<T> made = std::forward<Decode>(decode)();
        entry = Entry{source, made};
        return made;
    }

    void clear() { entries_.clear(); }

private:
    struct Entry
    {
        std::weak_ptr<const void> source;
        std::weak_ptr<T> decoded;
    };
    std::unordered_map<std::string, Entry> entries_;
};
