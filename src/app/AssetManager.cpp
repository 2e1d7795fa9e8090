/*
 * Holds the decoded content of the asset packs in one process-wide map from asset path to byte
 * buffer, and writes new packs from that map. load works out the pack's file path for the host,
 * then reads, inflates and decodes the file, and merges its entries into the store only once all
 * of that has succeeded. get and getBitmapData serve lookups from the store, and pictures are
 * decoded through a cache keyed by name. The writer half fills the same store with add; prepare
 * then serializes it with sorted keys, compress deflates it and write saves the result in the form
 * decodePack reads back.
 */
#include "app/AssetManager.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/WeakCache.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/ByteRecords.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"
#include "platform/sys/Serializer.h"
#include "platform/sys/Trace.h"
#include "platform/sys/Unserializer.h"
#include "platform/sys/Value.h"
#include "platform/sys/Zlib.h"

namespace {

// Diagnostic lines keep the line numbers players' logs already know them by.
constexpr int LOAD_LINE = 15;
constexpr int LOAD_NAME_LINE = 16;
constexpr int MAC_PATH_LINE = 20;
constexpr int PATH_LINE = 27;

AssetManager::Paths store;
// The raw, still-compressed bytes of the last pack file read, kept for bytesToLoad.
std::shared_ptr<pf::sys::ByteArray> lastPack;
WeakCache<pf::display::BitmapData> pictures;

std::shared_ptr<pf::sys::ByteArray> readFile(const std::string& path, const std::string& name)
{
    try {
        return std::make_shared<pf::sys::ByteArray>(pf::sys::ByteArray::of(pf::sys::Files::readBytes(path)));
    } catch (const std::exception&) {
        // Any read failure, whatever its cause, becomes one message that names the pack instead of
        // the full path.
        throw pf::Failure("Assets missing (file " + name + " not found)");
    }
}

std::string_view viewOf(const pf::sys::ByteArray& bytes)
{
    const auto content = bytes.content();
    // The view points into the buffer, so it is valid only while that buffer lives.
    return {reinterpret_cast<const char*>(content.data()), content.size()};
}

// Any serialized map as a pack's entries; a value that is no byte-array record is a null entry.
AssetManager::Paths entriesOfAnyMap(std::string_view text, const std::string& wrongFormat)
{
    pf::sys::Value decoded;
    try {
        // A parse error and a decoded value that is not a map both become the same wrongFormat
        // failure.
        decoded = pf::sys::Unserializer::run(text);
    } catch (const std::exception&) {
        throw pf::Failure(wrongFormat);
    }
    if (!decoded.isMap())
        throw pf::Failure(wrongFormat);
    AssetManager::Paths entries;
    decoded.asMap().forEach([&](const std::string& path, const pf::sys::Value& value) {
        // A value that is not bytes still gets a key, so exists() reports it while get() throws
        // for it.
        entries[path] = value.isBytes() ? value.bytesPtr() : nullptr;
    });
    return entries;
}

}  // namespace

AssetManager::Paths AssetManager::decodePack(std::string_view bytes, const std::string& name)
{
    const std::string wrongFormat = "Wrong Asset File Format (" + name + ")";
    pf::sys::Inflated text;
    try {
        // A failed inflate is also reported as wrong format, so a truncated or non-zlib file reads
        // the same as a bad map.
        text = pf::sys::inflateWhole(bytes);
    } catch (const std::exception&) {
        throw pf::Failure(wrongFormat);
    }
    // The layout the pack writer makes is read straight from the text; anything else by the
    // general reader.
    Paths entries;
    // readByteRecords gives nothing when the text is not in the writer's layout, and only then is
    // the general reader tried.
    if (std::optional<std::vector<pf::sys::ByteRecord>> records = pf::sys::readByteRecords(text.view())) {
        entries.reserve(records->size());
        for (pf::sys::ByteRecord& record : *records)
            entries.insert_or_assign(std::move(record.key), std::move(record.bytes));
    } else {
        entries = entriesOfAnyMap(text.view(), wrongFormat);
    }
    // A record that declares more bytes than it holds is a damaged pack.
    for (const auto& [path, buffer] : entries)
        if (buffer && !buffer->lengthFits())
            throw pf::Failure(wrongFormat);
    // The length check runs first, so a pack holding only damaged records reports wrong format,
    // while a pack with no entries reports empty.
    if (entries.empty())
        throw pf::Failure("Assets File Empty (" + name + ")");
    return entries;
}

AssetManager::Paths AssetManager::readPack(const std::string& path, const std::string& name)
{
    // The buffer from readFile is a temporary that lives until decodePack returns, which keeps the
    // view valid for the whole decode.
    return decodePack(viewOf(*readFile(path, name)), name);
}

std::string AssetManager::packPath(const NME::Host& host, const std::string& name)
{
    if (host.system == "Mac")
        return NME::getAssetPath(host, name);
    if (host.system == "Windows")
        return pf::sys::replace(NME::getPath(host, std::nullopt) + name, "/", "\\");
    return NME::getPath(host, std::nullopt) + name;
}

void AssetManager::load(const std::string& name)
{
    pf::sys::trace("AssetManager", LOAD_LINE, "--------------LOAD");
    pf::sys::trace("AssetManager", LOAD_NAME_LINE, name);
    const NME::Host host = NME::Host::current();
    const std::string path = packPath(host, name);
    if (host.system == "Mac")
        pf::sys::trace("AssetManager", MAC_PATH_LINE, "in");
    pf::sys::trace("AssetManager", PATH_LINE, path);
    // lastPack is replaced before decoding, so it holds the new file even when decodePack then
    // throws.
    lastPack = readFile(path, name);
    Paths entries = decodePack(viewOf(*lastPack), name);
    // The merge runs only after the whole pack has decoded, which is why a failing load adds
    // nothing; a key that is already stored is overwritten.
    for (auto& [key, buffer] : entries)
        store[key] = std::move(buffer);
}

std::shared_ptr<pf::sys::ByteArray> AssetManager::get(const std::string& name)
{
    // Pack keys keep "/" on every system, so the name is looked up as given.
    auto found = store.find(name);
    if (found == store.end())
        throw pf::Failure("Resource " + name + " is unknown");
    // A path can be present with a null buffer (a value that was not bytes) or an empty one; both
    // throw here, yet exists() still reports true for them.
    if (!found->second || found->second->content().empty())
        throw pf::Failure("Assets Empty !! (" + name + ")");
    return found->second;
}

std::shared_ptr<pf::display::BitmapData> AssetManager::getBitmapData(const std::string& name)
{
    const std::shared_ptr<pf::sys::ByteArray> bytes = get(name);
    // get runs first, so an unknown or empty name throws before the cache is consulted; the lambda
    // decodes the bytes under the name when the cache asks for it.
    return pictures.get(name, bytes, [&] { return pf::display::BitmapData::loadFromBytes(viewOf(*bytes), name); });
}

bool AssetManager::exists(const std::string& name)
{
    return store.contains(name);
}

void AssetManager::add(const std::string& file, const pf::sys::NullableText& name)
{
    auto buffer = std::make_shared<pf::sys::ByteArray>(pf::sys::ByteArray::of(pf::sys::Files::readBytes(file)));
    // A null name stores the buffer under the file path, and an existing key is replaced; unlike
    // readFile, a read failure here passes through unchanged.
    store[name.value_or(file)] = std::move(buffer);
}

std::string AssetManager::prepare()
{
    // Sorted, so the same files always make the same pack.
    std::vector<std::string> keys;
    for (const auto& entry : store)
        keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    pf::sys::ValueMap map;
    for (const std::string& path : keys)
        map.set(path, pf::sys::Value(store.at(path)));
    return pf::sys::Serializer::run(pf::sys::Value(std::move(map)));
}

std::string AssetManager::compress(std::string_view text)
{
    // decodePack reverses this with inflateWhole.
    return pf::sys::deflate(text, COMP_LEVEL);
}

void AssetManager::write(const std::string& file)
{
    const std::string bytes = compress(prepare());
    pf::sys::Files::write(file, std::string_view(bytes));
}

const AssetManager::Paths& AssetManager::paths()
{
    return store;
}

const std::shared_ptr<pf::sys::ByteArray>& AssetManager::bytesToLoad()
{
    return lastPack;
}

void AssetManager::resetState()
{
    // The picture cache is cleared too, so no picture decoded from an earlier store is served for
    // a path that is later reloaded.
    store.clear();
    lastPack.reset();
    pictures.clear();
}
