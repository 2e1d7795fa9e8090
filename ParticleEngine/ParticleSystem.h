#pragma once

#include "ParticleEngine/ParticleSystemEntry.h"
#include "platform/sys/Text.h"

#include <optional>
#include <string>
#include <string_view>

// The registry of named emitter presets, filled once from the preset list
// "media/particles/plist/system.part". In high definition every lookup goes to the "HD_"
// variant of the name, without falling back to the plain one.
class ParticleSystem
{
public:
    ParticleSystem() = delete;

    // Replaces the registry with the entries of the preset list `text`. Each child element
    // of the root with a "key" attribute is one entry; a missing "file" is key + "." + ext
    // ("plist" when ext is null). The registry is emptied first, even when `text` fails.
    static void load(std::string_view text, const pf::sys::NullableText& ext = std::nullopt);

    // The entry of `key` ("HD_" + key when App.HD), or null; null too for a null key (a
    // cell without preset). Throws before the first load.
    static std::optional<ParticleSystemEntry> get(const pf::sys::NullableText& key);
    // The same for the definition given.
    static std::optional<ParticleSystemEntry> get(const pf::sys::NullableText& key, bool hd);

    // Number of entries; 0 before the first load.
    static std::size_t size();
    // Back to the start of the program: no registry.
    static void resetState();
};
