/*
 * Reads property-list XML into a PlistMap held through a shared pointer and answers key and value
 * queries on it. A factory finds the root element, and parse hands its dict or array child to
 * parseDictionary. parseDictionary pairs each key element with the element after it, converting
 * text through the helpers above and recursing for nested lists while depth_ counts the levels.
 * Every query goes through entries(), which throws once release has dropped the map;
 * removeAllObjects installs a fresh one.
 */
#include "ParticleEngine/NSDictionary.h"

#include "ParticleEngine/PlistMap.h"
#include "app/Assets.h"
#include "platform/sys/Date.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Numbers.h"

namespace {

// An element's text is that of its first child node (a comment or CDATA section counts
// too), untrimmed; an empty element reads "". An element there has no text of its own.
std::string textOf(const pf::sys::Xml& element)
{
    const std::optional<pf::sys::Xml> child = element.firstChild();
    if (!child)
        return "";
    if (child->kind() == pf::sys::Xml::Kind::Element)
        throw pf::Failure("NSDictionary: <" + element.name() + "> holds an element <" + child->name() + ">");
    return child->value();
}

// A "data" element is kept as its first child node, never decoded; an empty one is null.
PlistValue dataOf(const pf::sys::Xml& element)
{
    const std::optional<pf::sys::Xml> child = element.firstChild();
    return child ? PlistValue(*child) : PlistValue();
}

// Property-list dates are "2011-03-05T10:20:30Z"; the date reader wants "2011-03-05 10:20:30".
pf::sys::Date dateOf(const std::string& text)
{
    return pf::sys::Date::fromString(pf::sys::replace(pf::sys::replace(text, "T", " "), "Z", ""));
}

PlistValue integerOf(const std::string& text)
{
    const std::optional<std::int32_t> number = pf::sys::parseInt(text);
    // Text that is not an integer is stored as null, not 0.
    return number ? PlistValue(*number) : PlistValue();
}

}  // namespace

// Starts with an empty map, so a new dictionary answers queries before any parse.
NSDictionary::NSDictionary() : hash_(std::make_shared<PlistMap>()) {}

PlistMap& NSDictionary::entries() const
{
    if (!hash_)
        throw pf::Failure("NSDictionary: used after release");
    return *hash_;
}

void NSDictionary::removeAllObjects()
{
    // Installs a fresh map rather than clearing the old one, which also makes a released
    // dictionary usable again.
    hash_ = std::make_shared<PlistMap>();
}

void NSDictionary::removeObjectsForKeys(const std::vector<Key>& keys)
{
    for (const Key& key : keys)
        removeObjectForKey(key);
}

void NSDictionary::removeObjectForKey(const Key& key)
{
    entries().remove(key);
}

void NSDictionary::setObject(PlistValue value, const Key& key)
{
    entries().set(key, std::move(value));
}

void NSDictionary::setValue(PlistValue value, const Key& key)
{
    setObject(std::move(value), key);
}

bool NSDictionary::isEqualToDictionary(const NSDictionary* other) const
{
    // Pointer identity: two dictionaries with the same entries compare unequal.
    return other == this;
}

std::vector<PlistValue> NSDictionary::objectEnumerator() const
{
    return entries().values();
}

std::vector<PlistValue> NSDictionary::allValues() const
{
    return objectEnumerator();
}

std::vector<NSDictionary::Key> NSDictionary::allKeysForObject(const PlistValue&) const
{
    return {};
}

std::vector<NSDictionary::Key> NSDictionary::iterator() const
{
    return entries().keys();
}

std::vector<NSDictionary::Key> NSDictionary::keyEnumerator() const
{
    return entries().keys();
}

std::vector<NSDictionary::Key> NSDictionary::allKeys() const
{
    return keyEnumerator();
}

PlistValue NSDictionary::objectForKey(const Key& key) const
{
    return valueForKey(key);
}

PlistValue NSDictionary::valueForKey(const Key& key) const
{
    return entries().get(key);
}

std::int32_t NSDictionary::getLength() const
{
    return static_cast<std::int32_t>(entries().size());
}

std::shared_ptr<PlistMap> NSDictionary::parseArray(const pf::sys::Xml& element)
{
    // An array's items are read as key and value pairs, like a dictionary's.
    return parseDictionary(element);
}

std::shared_ptr<PlistMap> NSDictionary::parseDictionary(const pf::sys::Xml& element)
{
    // The guard raises depth_ on entry and lowers it on every exit, a throw included, so a failed
    // read leaves depth_ where it was.
    struct Level
    {
        std::int32_t& depth;
        ~Level() { --depth; }
    } level{++depth_};
    // The outermost list counts as 1, so 256 nested levels read and the 257th throws.
    if (depth_ > MAX_DEPTH)
        throw pf::Failure("NSDictionary: lists nested deeper than " + std::to_string(MAX_DEPTH));
    auto map = std::make_shared<PlistMap>();
    // The key waiting for its value; null while none is waiting.
    Key pending;
    for (const pf::sys::Xml& child : element.elements()) {
        const std::string name = child.name();
        // A key is taken only when none waits; a second key in a row matches no value branch,
        // stores nothing and clears the waiting key.
        if (!pending && name == "key") {
            pending = textOf(child);
            continue;
        }
        // A value with no key before it is stored under the null key, so array items, which have
        // no keys, all land there; unknown elements such as booleans store nothing.
        if (name == "dict")
            map->set(pending, PlistValue(parseDictionary(child)));
        else if (name == "array")
            map->set(pending, PlistValue(parseArray(child)));
        else if (name == "string")
            map->set(pending, PlistValue(textOf(child)));
        else if (name == "integer")
            map->set(pending, integerOf(textOf(child)));
        else if (name == "real")
            map->set(pending, PlistValue(pf::sys::parseFloat(textOf(child))));
        else if (name == "data")
            map->set(pending, dataOf(child));
        else if (name == "date")
            map->set(pending, PlistValue(dateOf(textOf(child))));
        // Any non-key element clears the key, so one key names at most one value.
        pending.reset();
    }
    return map;
}

void NSDictionary::parse(const pf::sys::Xml& root)
{
    // Every dict or array child is read and replaces hash_ in turn, so earlier ones are parsed and
    // then dropped.
    for (const pf::sys::Xml& child : root.elements()) {
        const std::string name = child.name();
        if (name == "array")
            hash_ = parseArray(child);
        else if (name == "dict")
            hash_ = parseDictionary(child);
    }
}

void NSDictionary::release()
{
    hash_.reset();
}

void NSDictionary::loadContentsOfFile(const std::string& path)
{
    // Missing text throws here, whereas dictionaryWithContentsOfFile answers null instead.
    const pf::sys::NullableText text = Assets::getText(path);
    if (!text)
        throw pf::Failure("NSDictionary: no text for " + path);
    parse(rootOf(*text));
}

pf::sys::Xml NSDictionary::rootOf(std::string_view text)
{
    // Only the document's first element is taken as the root; parse then looks through its
    // children.
    std::optional<pf::sys::Xml> root = pf::sys::Xml::parse(text).firstElement();
    if (!root)
        throw pf::Failure("NSDictionary: no root element");
    return *root;
}

std::shared_ptr<NSDictionary> NSDictionary::dictionary()
{
    return std::make_shared<NSDictionary>();
}

std::shared_ptr<NSDictionary> NSDictionary::dictionaryWithContentsFromFile(std::string_view text)
{
    auto result = std::make_shared<NSDictionary>();
    result->parse(rootOf(text));
    result->logAll();
    return result;
}

std::shared_ptr<NSDictionary> NSDictionary::dictionaryWithContentsOfFile(const std::string& path)
{
    const pf::sys::NullableText text = Assets::getText(path);
    if (!text)
        return nullptr;
    return dictionaryWithContentsFromFile(*text);
}

std::shared_ptr<NSDictionary> NSDictionary::dictionaryWithDictionary(const std::shared_ptr<NSDictionary>&)
{
    return dictionary();
}

std::shared_ptr<NSDictionary> NSDictionary::dictionaryWithObject(PlistValue value, const Key& key)
{
    auto result = dictionary();
    result->setObject(std::move(value), key);
    return result;
}

std::shared_ptr<NSDictionary> NSDictionary::dictionaryWithObjects(const std::vector<PlistValue>& values,
                                                                  const std::vector<Key>& keys)
{
    auto result = dictionary();
    // The keys drive the loop, so values beyond the last key are dropped: three values with two
    // keys store two.
    for (std::size_t i = 0; i < keys.size(); ++i)
        result->setObject(i < values.size() ? values[i] : PlistValue(), keys[i]);
    return result;
}
