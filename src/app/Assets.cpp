/*
 * Keeps the manifest of the loose asset files. A fixed table of ids and types is copied once, by
 * initialize, into an id-to-path map and an id-to-type map; the getters call initialize first,
 * directly or through getResourceName. Each getter checks the id's type and opens the file at its
 * path from the working folder. An id of the wrong type or no type gets null and a trace line.
 * Pictures can be cached per id, while sounds and fonts are made new on each call. Ids of the form
 * library:symbol are checked against the library map and give null every time, with a trace when
 * the library is unknown.
 */
#include "app/Assets.h"

#include <algorithm>
#include <cctype>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/sys/Files.h"
#include "platform/sys/Trace.h"
#include "platform/text/Font.h"

namespace {

// Diagnostic lines keep the line numbers players' logs already know them by.
constexpr int NO_LIBRARY_FOR_BITMAP_LINE = 215;
constexpr int NO_BITMAP_LINE = 221;
constexpr int NO_TEXT_LINE = 240;
constexpr int NO_FONT_LINE = 259;
constexpr int NO_LIBRARY_FOR_SOUND_LINE = 311;
constexpr int NO_SOUND_LINE = 347;

struct Entry
{
    const char* id;
    const char* type;
};

// Each id is also its own path, since initialize maps every id to itself; the types are stored as
// written and lowercased on lookup.
constexpr Entry TABLE[] = {
    {"assets/chapters.sfk", "text"},
    {"assets/sprites_sd.sfk", "text"},
    {"assets/ui.sfk", "text"},
    {"assets/particles.sfk", "binary"},
    {"assets/sprites_hd.sfk", "binary"},
    {"assets/sprites_misc.sfk", "binary"},
    {"assets/sounds/flame.ogg", "sound"},
    {"assets/sounds/flameup.ogg", "sound"},
    {"assets/sounds/haiku.ogg", "sound"},
    {"assets/sounds/lose.ogg", "sound"},
    {"assets/sounds/mean.ogg", "sound"},
    {"assets/sounds/menu.ogg", "sound"},
    {"assets/sounds/ShowMask.ogg", "sound"},
    {"assets/sounds/start.ogg", "sound"},
    {"assets/music/angelos_lament.ogg", "music"},
    {"assets/music/end_of_war.ogg", "music"},
    {"assets/music/main.ogg", "music"},
    {"assets/music/space_kanun.ogg", "music"},
    {"assets/music/time_to_wake_up.ogg", "music"},
    {"assets/particles/BoilingFoam.png", "image"},
    {"assets/particles/crazy.png", "image"},
    {"assets/particles/fire.png", "image"},
    {"assets/particles/fireForest.png", "image"},
    {"assets/particles/galaxy.png", "image"},
    {"assets/particles/smoke.png", "image"},
    {"assets/particles/starLines.png", "image"},
    {"assets/fonts/chapter.fnt", "text"},
    {"assets/fonts/chapter_0.png", "image"},
    {"assets/fonts/chapter_1.png", "image"},
    {"assets/fonts/info.fnt", "text"},
    {"assets/fonts/info_0.png", "image"},
    {"assets/fonts/libertine.fnt", "text"},
    {"assets/fonts/libertine_0.png", "image"},
    {"assets/fonts/numbers.fnt", "text"},
    {"assets/fonts/numbers_0.png", "image"},
    {"assets/fonts/tip.fnt", "text"},
    {"assets/fonts/tip_0.png", "image"},
    {"assets/fonts/ubuntip.fnt", "text"},
    {"assets/fonts/ubuntip_0.png", "image"},
    {"assets/fonts/ubuntip_lowres.fnt", "text"},
    {"assets/fonts/ubuntip_lowres_0.png", "image"},
    {"assets/fonts/ubuntu_big.fnt", "text"},
    {"assets/fonts/ubuntu_big_0.png", "image"},
    {"assets/fonts/ubuntu_big_lowres.fnt", "text"},
    {"assets/fonts/ubuntu_big_lowres_0.png", "image"},
    {"assets/lang/de.lang", "text"},
    {"assets/lang/en.lang", "text"},
    {"assets/lang/fr.lang", "text"},
    {"assets/lang/README.txt", "text"},
};

// Set by initialize. resetState clears it, so the next getter copies the table again.
bool initialized = false;
std::map<std::string, std::string> names;
std::map<std::string, std::string> types;
// Filled only by getBitmapData with useCache, keyed by id, and emptied only by resetState.
std::map<std::string, std::shared_ptr<pf::display::BitmapData>> cachedBitmapData;
// Library name to type; in this file it is only read and cleared, and libraryTypes hands out a
// writable reference to it.
std::map<std::string, std::string> libraries;

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void Assets::initialize()
{
    // A second call does nothing, so every getter can call it each time.
    if (initialized)
        return;
    for (const Entry& entry : TABLE) {
        names[entry.id] = entry.id;
        types[entry.id] = entry.type;
    }
    initialized = true;
}

pf::sys::NullableText Assets::typeOf(const std::string& id)
{
    auto found = types.find(id);
    if (found == types.end())
        return std::nullopt;
    // Lowercased, so a table type written "Image" would still match "image".
    return lowerCase(found->second);
}

pf::sys::NullableText Assets::getResourceName(const std::string& id)
{
    initialize();
    auto found = names.find(id);
    // The id doubles as the path, so a known id returns itself.
    return found == names.end() ? std::nullopt : pf::sys::NullableText(found->second);
}

std::shared_ptr<pf::sys::ByteArray> Assets::getBytes(const std::string& id)
{
    const pf::sys::NullableText path = getResourceName(id);
    // The trace names String or ByteArray because getText shares this path.
    if (!path) {
        pf::sys::trace("Assets", NO_TEXT_LINE,
                       "[nme.Assets] There is no String or ByteArray asset with an ID of " + quoted(id));
        return nullptr;
    }
    // Any type passes here, so a sound or image id also gives back its raw bytes.
    return std::make_shared<pf::sys::ByteArray>(pf::sys::ByteArray::of(pf::sys::Files::readBytes(*path)));
}

pf::sys::NullableText Assets::getText(const std::string& id)
{
    const std::shared_ptr<pf::sys::ByteArray> bytes = getBytes(id);
    if (!bytes)
        return std::nullopt;
    const auto content = bytes->content();
    // Each byte becomes one character, with no decoding.
    return std::string(content.begin(), content.end());
}

std::shared_ptr<pf::display::BitmapData> Assets::getBitmapData(const std::string& id, bool useCache)
{
    initialize();
    // An unknown id has no type and so compares unequal, which sends it on to the library check
    // below.
    if (typeOf(id) == "image") {
        if (useCache) {
            if (auto cached = cachedBitmapData.find(id); cached != cachedBitmapData.end())
                return cached->second;
        }
        // The file is read as text and handed to the decoder as bytes; names.at finds the id,
        // because a known type implies a table entry.
        const std::string bytes = pf::sys::Files::readText(names.at(id));
        std::shared_ptr<pf::display::BitmapData> picture = pf::display::BitmapData::loadFromBytes(bytes, id);
        // With useCache false the cache is neither read nor written, so an earlier cached picture
        // stays for later cached calls.
        if (useCache)
            cachedBitmapData[id] = picture;
        return picture;
    }
    // Ids that are not images are tried as library:symbol; e.g. "assets/ui.sfk" has no colon and
    // gets the missing-picture trace, while "ui:logo" names the library "ui".
    const std::size_t colon = id.find(':');
    if (colon == std::string::npos) {
        pf::sys::trace("Assets", NO_BITMAP_LINE,
                       "[nme.Assets] There is no BitmapData asset with an ID of " + quoted(id));
        return nullptr;
    }
    const std::string library = id.substr(0, colon);
    if (!libraries.contains(library))
        pf::sys::trace("Assets", NO_LIBRARY_FOR_BITMAP_LINE,
                       "[nme.Assets] There is no asset library named " + quoted(library));
    // Even a known library gives null, and without a trace.
    return nullptr;
}

std::shared_ptr<pf::text::Font> Assets::getFont(const std::string& id)
{
    initialize();
    if (typeOf(id) == "font")
        return std::make_shared<pf::text::Font>(pf::text::Font{names.at(id)});
    pf::sys::trace("Assets", NO_FONT_LINE, "[nme.Assets] There is no Font asset with an ID of " + quoted(id));
    return nullptr;
}

std::shared_ptr<pf::display::DisplayObject> Assets::getMovieClip(const std::string& id)
{
    initialize();
    // Without a colon, find gives npos and substr takes the whole id as the library name.
    const std::string library = id.substr(0, id.find(':'));
    if (!libraries.contains(library))
        pf::sys::trace("Assets", NO_LIBRARY_FOR_SOUND_LINE,
                       "[nme.Assets] There is no asset library named " + quoted(library));
    return nullptr;
}

std::shared_ptr<pf::media::Sound> Assets::getSound(const std::string& id)
{
    initialize();
    const pf::sys::NullableText type = typeOf(id);
    // Sound and music differ only in the flag passed to Sound; the path is made absolute first.
    if (type == "sound" || type == "music")
        return std::make_shared<pf::media::Sound>(pf::sys::Files::fullPath(names.at(id)), type == "music");
    pf::sys::trace("Assets", NO_SOUND_LINE, "[nme.Assets] There is no Sound asset with an ID of " + quoted(id));
    return nullptr;
}

const std::map<std::string, std::string>& Assets::resourceNames()
{
    return names;
}

const std::map<std::string, std::string>& Assets::resourceTypes()
{
    return types;
}

std::map<std::string, std::string>& Assets::libraryTypes()
{
    return libraries;
}

void Assets::resetState()
{
    // With initialized cleared, the next getter refills both maps from the table.
    libraries.clear();
    initialized = false;
    names.clear();
    types.clear();
    cachedBitmapData.clear();
}
