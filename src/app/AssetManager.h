#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/NME.h"
#include "platform/sys/ByteArray.h"
#include "platform/sys/Text.h"

namespace pf::display {
class BitmapData;
}

// The content of the asset packs by asset path, and the writer that makes the packs.
// A pack is one zlib stream of the serialized map from asset path to byte-array record.
class AssetManager
{
public:
    using Paths = std::unordered_map<std::string, std::shared_ptr<pf::sys::ByteArray>>;

    static constexpr int COMP_LEVEL = 4;

    AssetManager() = delete;

    // Reads the pack with the asset path `name` and adds its entries; a path already present
    // takes this pack's bytes. On failure nothing is added.
    static void load(const std::string& name);
    // The stored buffer itself. Throws for an unknown path or a buffer without bytes.
    static std::shared_ptr<pf::sys::ByteArray> get(const std::string& name);
    // The picture decoded from get(name), decoded once while any caller still holds it.
    static std::shared_ptr<pf::display::BitmapData> getBitmapData(const std::string& name);
    static bool exists(const std::string& name);

    // Writer half: reads a file into the store under `name` (the file's path when null).
    static void add(const std::string& file, const pf::sys::NullableText& name = std::nullopt);
    static std::string prepare();
    static std::string compress(std::string_view text);
    static void write(const std::string& file);

    // The entries of the pack file at `path`; failures name the pack `name`.
    static Paths readPack(const std::string& path, const std::string& name);
    // The entries of a pack's bytes; failures name the pack `name`.
    static Paths decodePack(std::string_view bytes, const std::string& name);
    // Where load() reads the pack `name` on the given host.
    static std::string packPath(const NME::Host& host, const std::string& name);

    static const Paths& paths();
    // The raw bytes of the pack file read last; null before the first.
    static const std::shared_ptr<pf::sys::ByteArray>& bytesToLoad();
    // Back to the start of the program: no entries, no pack read.
    static void resetState();
};
