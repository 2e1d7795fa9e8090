#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/Text.h"

// The program's own folder service: where the program folder, the asset folder and the
// loose asset files are on the system the program runs on.
class NME
{
public:
    static constexpr std::string_view MAC_ASSETS_PATH = "Resources/";

    // What the folder rules depend on: the system's name ("Mac", "Windows", "Linux" or any
    // other), the full path of the running executable and of the working folder.
    struct Host
    {
        std::string system;
        std::string executable;
        std::string workingDir;

        static Host current();
    };

    NME() = delete;

    // The program folder joined with `sub` (null counts as "").
    static std::string getPath(const pf::sys::NullableText& sub = std::nullopt);
    static std::string getAssetsPath();
    static std::string getAssetPath(std::string_view id);
    static std::string getAssetContent(std::string_view id);
    // Names of an asset sub-folder's entries; on macOS, the asset folder's own entries whose
    // name matches `sub` as a regular expression. A folder that cannot be listed gives none.
    static std::vector<std::string> readAssetsSubDirectory(std::string_view sub);
    static std::string fontName(std::string_view name);
    // The "version" of the element "app" in the built-in "project.nmml"; the program carries
    // no such resource, so null.
    static pf::sys::NullableText getVersion();

    // The same rules for a given host.
    static std::string getPath(const Host& host, const pf::sys::NullableText& sub);
    static std::string getAssetsPath(const Host& host);
    static std::string getAssetPath(const Host& host, std::string_view id);
    static std::string fontName(const Host& host, std::string_view name);
    // The folder that readAssetsSubDirectory lists.
    static std::string subDirectoryToList(const Host& host, std::string_view sub);
};
