#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/sys/ByteArray.h"
#include "platform/sys/Text.h"

namespace pf::display {
class BitmapData;
class DisplayObject;
}  // namespace pf::display
namespace pf::media {
class Sound;
}
namespace pf::text {
struct Font;
}

// The manifest of the loose asset files: each id (the file's path from the working folder)
// with its type. Getters open an asset by id; an id of the wrong type gives null and a
// diagnostic line.
class Assets
{
public:
    Assets() = delete;

    static void initialize();
    static pf::sys::NullableText getResourceName(const std::string& id);
    // The whole file of any known id; the reader's failure for a missing file.
    static std::shared_ptr<pf::sys::ByteArray> getBytes(const std::string& id);
    static pf::sys::NullableText getText(const std::string& id);
    // A picture of an "image" entry; with `useCache` the same picture for every call.
    static std::shared_ptr<pf::display::BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    // A new sound of a "sound" or "music" entry.
    static std::shared_ptr<pf::media::Sound> getSound(const std::string& id);
    // A new font of a "font" entry; the table holds none, so always null.
    static std::shared_ptr<pf::text::Font> getFont(const std::string& id);
    // A symbol of an asset library ("library:symbol"); no library holds clips, so always
    // null, with a diagnostic for an unknown library.
    static std::shared_ptr<pf::display::DisplayObject> getMovieClip(const std::string& id);

    // id -> path and id -> type ("text", "binary", "sound", "music", "image").
    static const std::map<std::string, std::string>& resourceNames();
    static const std::map<std::string, std::string>& resourceTypes();
    // Library name -> type, for ids "library:symbol". The game registers no library.
    static std::map<std::string, std::string>& libraryTypes();
    // Back to the start of the program: table empty, no picture cached.
    static void resetState();

private:
    static pf::sys::NullableText typeOf(const std::string& id);
};
