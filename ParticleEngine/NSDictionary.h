#pragma once

#include "ParticleEngine/PlistValue.h"
#include "platform/sys/Text.h"
#include "platform/sys/Xml.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PlistMap;

// A dictionary read from property-list XML. Keys are byte strings, and the null key is a
// key of its own. Arrays are read exactly like dictionaries, booleans are skipped, "data"
// is kept as its first child node, undecoded, and nothing is trimmed.
class NSDictionary
{
public:
    using Key = pf::sys::NullableText;

    NSDictionary();
    virtual ~NSDictionary() = default;
    NSDictionary(const NSDictionary&) = delete;
    NSDictionary& operator=(const NSDictionary&) = delete;

    std::int32_t count() const { return getLength(); }

    virtual void logAll() {}
    virtual void removeAllObjects();
    virtual void removeObjectsForKeys(const std::vector<Key>& keys);
    virtual void removeObjectForKey(const Key& key);
    virtual void setObject(PlistValue value, const Key& key);
    virtual void setValue(PlistValue value, const Key& key);
    // True only for this very dictionary.
    virtual bool isEqualToDictionary(const NSDictionary* other) const;
    virtual std::vector<PlistValue> objectEnumerator() const;
    virtual std::vector<PlistValue> allValues() const;
    // Always empty: the value is not looked for.
    virtual std::vector<Key> allKeysForObject(const PlistValue& value) const;
    virtual std::vector<Key> iterator() const;
    virtual std::vector<Key> keyEnumerator() const;
    virtual std::vector<Key> allKeys() const;
    // Null for a missing key and for a stored null alike.
    virtual PlistValue objectForKey(const Key& key) const;
    virtual PlistValue valueForKey(const Key& key) const;
    virtual std::int32_t getLength() const;
    // Lists nested deeper than MAX_DEPTH fail with a message instead of exhausting the stack.
    static constexpr std::int32_t MAX_DEPTH = 256;
    virtual std::shared_ptr<PlistMap> parseArray(const pf::sys::Xml& element);
    virtual std::shared_ptr<PlistMap> parseDictionary(const pf::sys::Xml& element);
    // Takes the last "dict" or "array" child of the root; none leaves the entries as they are.
    virtual void parse(const pf::sys::Xml& root);
    // Drops the entries; the dictionary is unusable afterwards (every use throws).
    virtual void release();
    virtual void loadContentsOfFile(const std::string& path);

    static std::shared_ptr<NSDictionary> dictionary();
    // `text` is the property list's XML itself. The XML reader's failures and the date
    // reader's "Invalid date format : " reach the caller.
    static std::shared_ptr<NSDictionary> dictionaryWithContentsFromFile(std::string_view text);
    // The XML of the manifest entry `path`; null when the manifest gives no text.
    static std::shared_ptr<NSDictionary> dictionaryWithContentsOfFile(const std::string& path);
    // A new empty dictionary: `other` is not read.
    static std::shared_ptr<NSDictionary> dictionaryWithDictionary(const std::shared_ptr<NSDictionary>& other);
    static std::shared_ptr<NSDictionary> dictionaryWithObject(PlistValue value, const Key& key);
    // values[i] under keys[i]; a missing value stores null.
    static std::shared_ptr<NSDictionary> dictionaryWithObjects(const std::vector<PlistValue>& values,
                                                               const std::vector<Key>& keys);

private:
    PlistMap& entries() const;
    static pf::sys::Xml rootOf(std::string_view text);

    std::shared_ptr<PlistMap> hash_;
    // Dictionaries and arrays being read, one inside the other.
    std::int32_t depth_ = 0;
};
