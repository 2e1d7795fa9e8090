#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/Text.h"
#include "platform/sys/Value.h"

// The game's texts by language code and key, read from the ".lang" files.
class Language
{
public:
    // One language file: its code and its whole text.
    struct File
    {
        std::string name;
        std::string content;
    };
    using Table = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view LANG_TYPE = "lang";
    static constexpr std::string_view COMMENT = "#";
    static constexpr std::string_view EOL = "/";
    static constexpr std::string_view SEP = "=";
    static constexpr std::string_view ARRAY_SEP = ",";

    Language() = delete;

    // Finds and reads the language files, then loads them, which selects "en".
    static void init();
    // The language files: every "<code>.lang" entry of the language folder, or when it lists
    // nothing, the codes of the resource "forcelocale" read from "assets//lang/".
    static std::vector<File> discover();
    // Replaces every table with the given files, in order, then selects "en". A malformed
    // file stops the load: the files before it stay, no language is selected.
    static void load(const std::vector<File>& list);
    // Throws "Unkwnown Language : <code>" and keeps the current language when none is loaded.
    static void set(const std::string& code);

    // Null for a missing key; "/" becomes a line break.
    static pf::sys::NullableText get(std::string_view key);
    // Null for a missing key. The text names members "key-member", or is one long text.
    static std::optional<std::vector<std::string>> getArray(std::string_view key);

    // One member of getArray(key) drawn at random; null for a missing key or an empty list.
    static pf::sys::NullableText getRandomValue(std::string_view key);
    // Replaces "::name::" by the text of the field `name` of `data` (a map, or null for no
    // change), field by field in the map's order; placeholders without a field stay.
    static std::string format(std::string_view text, const pf::sys::Value& data);

    // The key-to-text table of one file's text (a leading UTF-8 byte-order mark skipped).
    // Throws the malformed-line message, which names `source` (the file) and the line
    // number and shows the line's printable text.
    static Table parse(std::string_view content, std::string_view source = {});

    static const pf::sys::NullableText& currentLanguage();
    // Whether a table for `code` is loaded (start-up checks the stored language with it).
    static bool has(std::string_view code);
    // Back to the start of the program: nothing loaded, no language.
    static void resetState();

private:
    static const Table& currentTable();
};
