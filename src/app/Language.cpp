/*
 * Loads language tables from asset files and answers text lookups in the current language.
 * discover finds the files, load parses each into a key-to-text table and selects "en", and set
 * switches the current code. Every lookup reads the current table, which throws until a language
 * is set, and turns each EOL marker into a line break. All state lives in two file-local values
 * that resetState clears.
 */
#include "app/Language.h"

#include "app/NME.h"
#include "platform/sys/Env.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"
#include "platform/sys/Json.h"
#include "platform/sys/Numbers.h"
#include "platform/sys/Random.h"
#include "platform/sys/Resources.h"
#include "platform/sys/Text.h"

namespace {

constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";

// Tables by language code, null until the first load; the transparent comparator lets has() search
// with a string_view.
std::optional<std::map<std::string, Language::Table, std::less<>>> langs;
pf::sys::NullableText currentLanguage;

std::string withLineBreaks(std::string_view text)
{
    return pf::sys::replace(text, Language::EOL, "\n");
}

// The general to-string conversion: numbers in their text form, null as "null".
std::string textOf(const pf::sys::Value& value)
{
    // Numbers come out in text form (3 gives "3"), booleans as "true" or "false", and other
    // structures as JSON.
    if (value.isNull())
        return "null";
    if (value.isBool())
        return value.asBool() ? "true" : "false";
    if (value.isInt())
        return std::to_string(value.asInt());
    if (value.isFloat())
        return pf::sys::numberToText(value.asFloat());
    if (value.isString())
        return value.asString();
    if (value.isBytes())
        return "[ByteArray]";
    return pf::sys::toJson(value);
}

// Length of the valid UTF-8 sequence at the start of `text` (not overlong, no surrogate,
// at most U+10FFFF); 0 when there is none.
std::size_t utf8Sequence(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t low = 0;
    // Leads C0 and C1 could only start overlong pairs, and leads F5 and above would pass U+10FFFF,
    // so all of them count as invalid.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    // Keeps the lead's payload bits: the mask is 0x1F for two bytes, 0x0F for three and 0x07 for
    // four.
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Rejects overlong forms: E0 80 80 decodes to 0, below the 0x800 floor of three-byte
    // sequences.
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// A line of a language file as a message may show it: control bytes and bytes that are no
// UTF-8 text written as \xNN, and a long line cut, so a binary file cannot upset the terminal.
std::string printableLine(std::string_view line)
{
    constexpr std::size_t SHOWN = 160;
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string shown;
    std::size_t i = 0;
    // The cut counts input bytes, and a multi-byte character that starts before it is kept whole.
    while (i < line.size() && i < SHOWN) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // Only bytes of 0x80 or more are tried as the start of a UTF-8 sequence; a tab shows as
        // \x09 and a lone 0xFF byte as \xFF.
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? utf8Sequence(line.substr(i)) : 0; length > 0) {
            shown += line.substr(i, length);
            i += length;
        } else {
            shown += "\\x";
            shown += HEX[c >> 4];
            shown += HEX[c & 0xF];
            ++i;
        }
    }
    if (i < line.size())
        shown += "...";
    return shown;
}

}  // namespace

std::vector<Language::File> Language::discover()
{
    // On Mac the listed names are used directly as asset paths; elsewhere they live under lang/.
    const bool mac = pf::sys::Env::systemName() == "Mac";
    const std::vector<std::string> names = NME::readAssetsSubDirectory(LANG_TYPE);
    std::vector<File> files;
    if (names.empty()) {
        // With no files listed, the forcelocale resource names the codes, colon-separated, and
        // each is read from a fixed asset path.
        const pf::sys::NullableText codes = pf::sys::Resources::getString("forcelocale");
        if (!codes)
            throw pf::Failure("Missing resource forcelocale");
        for (const std::string& piece : pf::sys::split(*codes, ":")) {
            const std::string code = pf::sys::trim(piece);
            files.push_back({code, NME::getAssetContent("assets//lang/" + code + ".lang")});
        }
        return files;
    }
    const std::string folder = NME::getAssetsPath() + (mac ? "/" : "/lang/");
    for (const std::string& name : names) {
        if (pf::sys::Files::isDirectory(folder + name))
            continue;
        // Only the last path part counts, split at dots: "sub/fr.x" gives code "fr" when "x" is
        // LANG_TYPE, and any third piece is ignored.
        const std::vector<std::string> pieces = pf::sys::split(pf::sys::split(name, "/").back(), ".");
        if (pieces.size() < 2 || pieces[1] != LANG_TYPE)
            continue;
        files.push_back({pieces[0], NME::getAssetContent(mac ? name : "lang/" + name)});
    }
    if (files.empty())
        throw pf::Failure("No language file detected");
    return files;
}

void Language::init()
{
    load(discover());
}

void Language::load(const std::vector<File>& list)
{
    // Drops every earlier table. A file name seen twice keeps its later content, a parse failure
    // throws with the earlier files already loaded, and without an "en" file set throws.
    langs.emplace();
    for (const File& file : list) {
        Table table = parse(file.content, file.name + ".lang");
        (*langs)[file.name] = std::move(table);
    }
    set("en");
}

void Language::set(const std::string& code)
{
    if (!has(code))
        throw pf::Failure("Unkwnown Language : " + code);
    ::currentLanguage = code;
}

pf::sys::NullableText Language::get(std::string_view key)
{
    // Throws when no language is set; a missing key gives null, not an error.
    const Table& table = currentTable();
    auto found = table.find(key);
    if (found == table.end())
        return std::nullopt;
    return withLineBreaks(found->second);
}

std::optional<std::vector<std::string>> Language::getArray(std::string_view key)
{
    const Table& table = currentTable();
    auto found = table.find(key);
    if (found == table.end())
        return std::nullopt;
    const std::string text = pf::sys::trim(found->second);
    std::vector<std::string> members;
    // Each member names an entry "<key>-<member>": key tips with members one and two reads
    // tips-one and tips-two, skipping any that are missing.
    for (const std::string& member : pf::sys::split(text, ARRAY_SEP)) {
        std::string memberKey = std::string(key) + "-" + pf::sys::trim(member);
        if (auto entry = table.find(memberKey); entry != table.end())
            members.push_back(withLineBreaks(pf::sys::trim(entry->second)));
    }
    // A single long text that names no member is a list of itself.
    if (members.empty() && text.size() > 10)
        members.push_back(withLineBreaks(text));
    return members;
}

pf::sys::NullableText Language::getRandomValue(std::string_view key)
{
    const std::optional<std::vector<std::string>> members = getArray(key);
    if (!members || members->empty())
        return std::nullopt;
    const auto index = pf::sys::Random::below(static_cast<std::int32_t>(members->size()));
    return (*members)[static_cast<std::size_t>(index)];
}

std::string Language::format(std::string_view text, const pf::sys::Value& data)
{
    std::string result(text);
    if (!data.isMap())
        return result;
    // Each name replaces "::name::": with {score: 12}, "You got ::score::" becomes "You got 12".
    // Names are applied one after another, so a value that contains another placeholder may be
    // replaced in turn.
    data.asMap().forEach([&result](const std::string& name, const pf::sys::Value& value) {
        result = pf::sys::replace(result, "::" + name + "::", textOf(value));
    });
    return result;
}

Language::Table Language::parse(std::string_view content, std::string_view source)
{
    // Read in place, line by line: start-up reads a whole file before its first frame.
    // Editors may start a UTF-8 file with a byte-order mark; it is no part of the first line.
    if (content.starts_with(UTF8_MARK))
        content.remove_prefix(UTF8_MARK.size());
    Table table;
    std::size_t number = 0;
    std::size_t from = 0;
    // The last piece, with no newline after it, is still read; `from` then wraps past npos, which
    // is harmless because the loop ends.
    for (bool last = false; !last;) {
        const std::size_t end = content.find('\n', from);
        last = end == std::string_view::npos;
        const std::string_view line = content.substr(from, last ? std::string_view::npos : end - from);
        from = end + 1;
        // Counting starts at 1 and includes blank and comment lines, so the error message gives
        // the line as an editor shows it.
        ++number;
        const std::string_view text = pf::sys::trimmed(line);
        if (text.empty() || text.starts_with(COMMENT))
            continue;
        // COMMENT cuts the line wherever it appears, so no text can contain it.
        const std::string_view kept = line.substr(0, line.find(COMMENT));
        // The key is everything before the first SEP, untrimmed, so indentation becomes part of
        // it; a trailing carriage return stays in the text.
        const std::size_t key = kept.find(SEP);
        if (key == std::string_view::npos)
            throw pf::Failure("Malformed data (miss '" + std::string(SEP) + "' char) in " +
                              (source.empty() ? std::string() : std::string(source) + " ") + "line " +
                              std::to_string(number) + " :\n" + printableLine(line));
        // The text ends at a second separator, if any.
        const std::size_t value = key + SEP.size();
        const std::size_t next = kept.find(SEP, value);
        // A repeated key keeps its last line.
        table.insert_or_assign(std::string(kept.substr(0, key)),
                               std::string(kept.substr(value, next == std::string_view::npos ? next : next - value)));
    }
    return table;
}

const pf::sys::NullableText& Language::currentLanguage()
{
    return ::currentLanguage;
}

bool Language::has(std::string_view code)
{
    return langs && langs->find(code) != langs->end();
}

void Language::resetState()
{
    langs.reset();
    ::currentLanguage.reset();
}

const Language::Table& Language::currentTable()
{
    // A failed load can leave the current code without a table: no language then.
    if (!::currentLanguage || !has(*::currentLanguage))
        throw pf::Failure("Please set a language first");
    return langs->find(*::currentLanguage)->second;
}
