/*
 * Keeps one process-wide registry of emitter presets, read from an XML preset list into a hash
 * keyed by each element's key. load builds a fresh registry and fills it one element at a time.
 * get looks entries up under the plain or "HD_" key and hands out copies, while size and
 * resetState read or drop the same registry, which stays null until the first load.
 */
#include "ParticleEngine/ParticleSystem.h"

#include "app/App.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Hash.h"
#include "platform/sys/Numbers.h"
#include "platform/sys/Xml.h"

#include <memory>

namespace {

// A null pointer here marks "never loaded or reset", which get turns into a failure and size into
// 0.
std::unique_ptr<pf::sys::Hash<ParticleSystemEntry>>& systems()
{
    static std::unique_ptr<pf::sys::Hash<ParticleSystemEntry>> registry;
    return registry;
}

std::optional<std::int32_t> numberAttribute(const pf::sys::Xml& element, const std::string& name)
{
    const pf::sys::NullableText text = element.attribute(name);
    return text ? pf::sys::parseInt(*text) : std::nullopt;
}

}  // namespace

void ParticleSystem::load(std::string_view text, const pf::sys::NullableText& ext)
{
    // Swapped in before parsing, so after a failing parse get finds nothing instead of throwing
    // the not-loaded failure.
    systems() = std::make_unique<pf::sys::Hash<ParticleSystemEntry>>();
    const std::optional<pf::sys::Xml> root = pf::sys::Xml::parse(text).firstElement();
    if (!root)
        throw pf::Failure("ParticleSystem: the preset list holds no element");
    const std::string extension = ext.value_or("plist");
    for (const pf::sys::Xml& element : root->elements()) {
        const pf::sys::NullableText key = element.attribute("key");
        if (!key)
            continue;
        ParticleSystemEntry entry;
        entry.key = *key;
        entry.x = numberAttribute(element, "x");
        entry.y = numberAttribute(element, "y");
        entry.activeX = numberAttribute(element, "activeX");
        entry.activeY = numberAttribute(element, "activeY");
        // With key "red", no file attribute and a null ext this gives "red.plist".
        entry.file = element.attribute("file").value_or(*key + "." + extension);
        systems()->set(*key, std::move(entry));
    }
}

std::optional<ParticleSystemEntry> ParticleSystem::get(const pf::sys::NullableText& key)
{
    return get(key, App::HD);
}

std::optional<ParticleSystemEntry> ParticleSystem::get(const pf::sys::NullableText& key, bool hd)
{
    if (!systems())
        throw pf::Failure("ParticleSystem: presets not loaded");
    if (!key)
        return std::nullopt;
    // Key "fire" with hd set looks up only "HD_fire".
    const ParticleSystemEntry* found = systems()->get(hd ? "HD_" + *key : *key);
    if (found == nullptr)
        return std::nullopt;
    return *found;
}

std::size_t ParticleSystem::size()
{
    return systems() ? systems()->size() : 0;
}

void ParticleSystem::resetState()
{
    systems().reset();
}
