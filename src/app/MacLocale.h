#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/Text.h"

// The languages the game offers, with their display names and the default language,
// as the built-in resource "locale" lists them.
class MacLocale
{
public:
    static constexpr std::string_view DEFAULT = "default";

    MacLocale() = delete;

    // Reads "code:name" lines up to the first empty one; a line without ":" has a null name.
    // Entries are only ever added.
    static void setSupported(const std::vector<std::string>& lines);
    // "code:name" of every language but the default entry, in ascending byte order.
    static std::vector<std::string> supported();
    // Throws "Missing default language!" when no default is listed.
    static std::string getDefault();
    static bool exists(std::string_view code);
    static std::string name();

    static const std::map<std::string, pf::sys::NullableText, std::less<>>& supportedLangs();
    // Back to the start of the program: no language listed.
    static void resetState();
};
