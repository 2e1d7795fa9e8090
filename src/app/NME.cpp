/*
 * Works out where the program folder, the asset folder and single assets lie, from a Host made of
 * the system name, the executable path and the working folder. Each rule takes a Host, and a twin
 * without one uses Host::current(). On macOS paths start at the bundle's Contents folder, two
 * pieces above the executable; elsewhere they start at the working folder, with backslashes on
 * Windows. Listing, reading, font naming and the version lookup build on these paths.
 */
#include "app/NME.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <regex.h>

#include "platform/sys/Env.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"
#include "platform/sys/Resources.h"
#include "platform/sys/Xml.h"

namespace {

bool isMac(const NME::Host& host)
{
    return host.system == "Mac";
}

bool isWindows(const NME::Host& host)
{
    return host.system == "Windows";
}

// The executable's path without its last two pieces: the bundle's Contents folder.
std::string bundleContents(std::string_view executable)
{
    // Fewer than two pieces give an empty text; "a/b/MacOS/Game" gives "a/b".
    std::vector<std::string> pieces = pf::sys::split(executable, "/");
    pieces.resize(pieces.size() >= 2 ? pieces.size() - 2 : 0);
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            joined += '/';
        joined += pieces[i];
    }
    return joined;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

NME::Host NME::Host::current()
{
    return {pf::sys::Env::systemName(), pf::sys::Env::executablePath(), pf::sys::Env::workingDirectory()};
}

std::string NME::getPath(const Host& host, const pf::sys::NullableText& sub)
{
    const std::string whole = sub.value_or("");
    if (isMac(host))
        return "/" + bundleContents(host.executable) + "/" + whole;
    // Elsewhere only the second piece of a path counts ("a/b/c" gives "b").
    const std::string piece = whole.find('/') == std::string::npos ? whole : pf::sys::split(whole, "/")[1];
    // On Windows every "/" in the result becomes "\", the working folder's own included.
    const std::string path = host.workingDir + "/" + piece;
    return isWindows(host) ? pf::sys::replace(path, "/", "\\") : path;
}

std::string NME::getAssetsPath(const Host& host)
{
    // "assets" holds no "/", so getPath keeps it whole and gives workingDir + "/assets"; on macOS
    // the sub is "/Resources/".
    return isMac(host) ? getPath(host, "/" + std::string(MAC_ASSETS_PATH)) : getPath(host, "assets");
}

std::string NME::getAssetPath(const Host& host, std::string_view id)
{
    const std::string path = getAssetsPath(host) + "/" + std::string(id);
    if (isWindows(host))
        return pf::sys::replace(path, "/", "\\");
    // The macOS pieces are joined with their own leading and trailing "/", so each doubled slash
    // is folded to one here.
    if (isMac(host))
        return pf::sys::replace(path, "//", "/");
    return path;
}

std::string NME::fontName(const Host& host, std::string_view name)
{
    std::string trimmed = pf::sys::trim(name);
    // Only "assets/..." names are mapped: on macOS "assets/fonts/Main.ttf" becomes
    // "assets_fonts_main_ttf", and on Windows and Linux it becomes "assets/fonts/Main"; other
    // names and other systems keep the trimmed text. The system name is compared without regard to
    // case here.
    if (!trimmed.starts_with("assets/"))
        return trimmed;
    const std::string system = lowerCase(host.system);
    if (system == "mac") {
        std::replace_if(
            trimmed.begin(), trimmed.end(), [](char c) { return c == '/' || c == '\\' || c == '.'; }, '_');
        return lowerCase(trimmed);
    }
    if (system == "windows" || system == "linux")
        return trimmed.substr(0, trimmed.find('.'));
    return trimmed;
}

std::string NME::subDirectoryToList(const Host& host, std::string_view sub)
{
    // On macOS the asset folder itself is listed, and `sub` serves only as
    // readAssetsSubDirectory's name pattern.
    return isMac(host) ? getAssetsPath(host) : getAssetsPath(host) + "/" + std::string(sub);
}

std::string NME::getPath(const pf::sys::NullableText& sub)
{
    return getPath(Host::current(), sub);
}

std::string NME::getAssetsPath()
{
    return getAssetsPath(Host::current());
}

std::string NME::getAssetPath(std::string_view id)
{
    return getAssetPath(Host::current(), id);
}

std::string NME::getAssetContent(std::string_view id)
{
    return pf::sys::Files::readText(getAssetPath(id));
}

std::vector<std::string> NME::readAssetsSubDirectory(std::string_view sub)
{
    const Host host = Host::current();
    std::vector<std::string> names;
    try {
        names = pf::sys::Files::list(subDirectoryToList(host, sub));
    } catch (const pf::Failure&) {
        return names;  // a folder that cannot be listed holds no names
    }
    if (isMac(host)) {
        regex_t pattern;
        // Compiled as a POSIX extended pattern, with REG_NOSUB because only match or no match is
        // needed.
        if (::regcomp(&pattern, std::string(sub).c_str(), REG_EXTENDED | REG_NOSUB) != 0)
            throw pf::Failure("Invalid folder pattern " + std::string(sub));
        // Frees the compiled pattern on every way out of the function, a throw included.
        const std::unique_ptr<regex_t, decltype(&::regfree)> owned(&pattern, &::regfree);
        // regexec searches anywhere in the name, so "lang" keeps "en.lang"; names that do not
        // match are removed.
        std::erase_if(names, [&pattern](const std::string& name) {
            return ::regexec(&pattern, name.c_str(), 0, nullptr, 0) != 0;
        });
    }
    return names;
}

std::string NME::fontName(std::string_view name)
{
    return fontName(Host::current(), name);
}

pf::sys::NullableText NME::getVersion()
{
    const pf::sys::NullableText project = pf::sys::Resources::getString("project.nmml");
    if (!project)
        return std::nullopt;
    const std::optional<pf::sys::Xml> top = pf::sys::Xml::parse(*project).firstElement();
    if (!top)
        return std::nullopt;
    // Only the first "app" element listed under the root decides the version.
    for (const pf::sys::Xml& app : top->elementsNamed("app"))
        return app.attribute("version");
    return std::nullopt;
}
