/*
 * One file-wide table maps each language code to an optional display name: setSupported fills it,
 * the other functions read it and resetState empties it. The DEFAULT entry keeps the default
 * language in its name slot and is left out of supported().
 */
#include "app/MacLocale.h"

#include <algorithm>

#include "platform/sys/Failure.h"

namespace {

std::map<std::string, pf::sys::NullableText, std::less<>> langs;

}  // namespace

void MacLocale::setSupported(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        if (line.empty())
            break;
        const std::vector<std::string> pieces = pf::sys::split(line, ":");
        // A repeated code takes the later line's name, and pieces after the second are dropped, so
        // "fr:a:b" stores "a".
        langs[pieces[0]] = pieces.size() > 1 ? pf::sys::NullableText(pieces[1]) : std::nullopt;
    }
}

std::vector<std::string> MacLocale::supported()
{
    std::vector<std::string> result;
    for (const auto& [code, display] : langs) {
        if (code != DEFAULT)
            result.push_back(code + ":" + display.value_or("null"));
    }
    std::sort(result.begin(), result.end());
    return result;
}

std::string MacLocale::getDefault()
{
    auto found = langs.find(DEFAULT);
    // A "default" line without ":" fails the same way.
    if (found == langs.end() || !found->second)
        throw pf::Failure("Missing default language!");
    return *found->second;
}

bool MacLocale::exists(std::string_view code)
{
    return langs.find(code) != langs.end();
}

std::string MacLocale::name()
{
    return "en";
}

const std::map<std::string, pf::sys::NullableText, std::less<>>& MacLocale::supportedLangs()
{
    return langs;
}

void MacLocale::resetState()
{
    langs.clear();
}
