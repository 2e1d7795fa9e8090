/*
 * Keeps the shortcut registry in a file-local optional that stays null until first use, and routes
 * every key name and comparison through Language. A code becomes its one-character UTF-8 string,
 * whose language text either names the key or, for is(), gives the number it stands for.
 * Language::get throws when no language is set.
 */
#include "app/Key.h"

#include "app/Language.h"
#include "platform/sys/Numbers.h"

namespace {

std::optional<Key::Registry> registry;

// The character whose code point is `code`, in UTF-8; no character for a code outside Unicode.
std::string characterOf(std::int32_t code)
{
    std::string out;
    if (code < 0 || code > 0x10FFFF)
        return out;
    const auto c = static_cast<std::uint32_t>(code);
    // Standard UTF-8: 0xE9 gives the two bytes C3 A9, and 0x20AC gives the three bytes E2 82 AC.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A language text under a one-character key turns a bound code into the number it holds.
std::int32_t comparedCode(std::int32_t bound)
{
    const pf::sys::NullableText remap = Language::get(characterOf(bound));
    if (!remap)
        return bound;
    // A text holding no number makes the bound code compare as 0.
    return pf::sys::parseInt(*remap).value_or(0);
}

}  // namespace

std::string Key::nameOfKey(std::int32_t code)
{
    std::string character = characterOf(code);
    pf::sys::NullableText name = Language::get(character);
    return name ? *name : character;
}

void Key::registerShortcut(const std::string& action, std::int32_t code)
{
    if (!registry)
        registry.emplace();
    (*registry)[action].push_back(code);
}

void Key::registerShortcuts(const std::string& action, const std::string& from)
{
    // The first call only creates the empty registry, so `action` is left unregistered.
    if (!registry) {
        registry.emplace();
        return;
    }
    // Copies first, so an `action` equal to `from` does not insert a vector into itself; an
    // unknown `from` still creates `action` with no codes.
    std::vector<std::int32_t> codes;
    if (auto source = registry->find(from); source != registry->end())
        codes = source->second;
    auto& target = (*registry)[action];
    target.insert(target.end(), codes.begin(), codes.end());
}

void Key::reset(const std::string& action)
{
    if (!registry)
        return;
    if (auto found = registry->find(action); found != registry->end())
        found->second.clear();
}

bool Key::is(const std::string& action, std::int32_t code)
{
    if (!registry)
        return false;
    auto found = registry->find(action);
    if (found == registry->end())
        return false;
    for (std::int32_t bound : found->second) {
        if (comparedCode(bound) == code)
            return true;
    }
    return false;
}

const std::optional<Key::Registry>& Key::shortcuts()
{
    return registry;
}

void Key::resetState()
{
    registry.reset();
}
