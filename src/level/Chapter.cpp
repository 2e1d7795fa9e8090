/*
 * Loads level catalogues from XML text into chapter and level records held in static state, looks
 * up chapters and levels in the selected catalogue, and writes catalogues back as XML. setChapters
 * parses a catalogue and stores it under its name; use then selects it, and load, hasLevel and
 * getLevel lookups by key read through that selection, throwing until a stored name is selected.
 * Each parse also rebuilds the position index read by getChapterInfo and may set the shadow and
 * rainbow texts. The editing calls addLevel, setLevel and addChapter each read the file afresh,
 * change the parsed list and write it back whole.
 */
#include "level/Chapter.h"

#include <algorithm>
#include <utility>

#include "app/Com.h"
#include "app/Language.h"
#include "app/NME.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"
#include "platform/sys/Numbers.h"
#include "platform/sys/Xml.h"

std::optional<pf::sys::Hash<ChapterList>> Chapter::allChapters;
std::optional<std::vector<ChapterInfo>> Chapter::chapIndex;
pf::sys::NullableText Chapter::currentFile;
pf::sys::NullableText Chapter::shadow;
pf::sys::NullableText Chapter::rainbow;
// The next number tried for a new catalogue's file name; createFile moves it forward and
// resetState puts it back to 1.
std::int32_t Chapter::idx = 1;

namespace {

std::optional<std::int32_t> intAttribute(const pf::sys::Xml& element, const std::string& name)
{
    const pf::sys::NullableText text = element.attribute(name);
    // An absent attribute gives null; a present one gives whatever parseInt makes of it.
    return text ? pf::sys::parseInt(*text) : std::nullopt;
}

std::string keyText(const std::optional<std::int32_t>& key)
{
    // A null key is written as the text null, both in failure messages and in written catalogues.
    return key ? std::to_string(*key) : "null";
}

template <class Record> void sortByKey(std::vector<std::shared_ptr<Record>>& records)
{
    // The sort is stable, so records with equal keys keep their file order, and keyBefore puts
    // null keys after every keyed one.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return keyBefore(a->key, b->key); });
}

// The text of an element's first child node (a comment or CDATA section counts too), null
// when it has none. An element there has no text: the reading stops, naming `subject`.
pf::sys::NullableText firstChildText(const pf::sys::Xml& element, const std::string& subject)
{
    const std::optional<pf::sys::Xml> child = element.firstChild();
    if (!child) {
        return std::nullopt;
    }
    if (child->kind() == pf::sys::Xml::Kind::Element) {
        throw pf::Failure(subject + " holds an element <" + child->name() + ">");
    }
    return child->value();
}

// Reads the levels of one "levels" element and adds the entries of its "level" elements
// to the position index.
std::vector<std::shared_ptr<LevelRecord>> decodeLevel(const pf::sys::Xml& levels, const ChapterRecord& chapter)
{
    std::vector<std::shared_ptr<LevelRecord>> records;
    for (const pf::sys::Xml& element : levels.elements()) {
        auto level = std::make_shared<LevelRecord>();
        // Every child element becomes a record, but only a level element gets a key, flags, masks,
        // time and a position index entry; any other keeps a null key.
        if (element.name() == "level") {
            level->key = intAttribute(element, "key");
            const std::optional<std::int32_t> hideMap = intAttribute(element, "hideMap");
            // hideMap counts only when it parses to a positive number.
            level->hideMap = hideMap && *hideMap > 0;
            level->masks = intAttribute(element, "m");
            level->time = intAttribute(element, "t");
            // chapIndex must already exist, since getChapters creates it before decoding. Entries
            // go in document order before any sorting, so index positions follow the file, not the
            // keys.
            Chapter::chapIndex->push_back(ChapterInfo{chapter.key, level->key});
        }
        // A missing child gives empty level data; a child element throws with a message such as
        // chapter 2 level 5: the level string.
        level->data = firstChildText(element, "chapter " + keyText(chapter.key) + " level " + keyText(level->key) +
                                                  ": the level string")
                          .value_or("");
        // Intro and outro hold language keys such as intro/2/5, not the texts themselves.
        level->intro = levelTextKey("intro", chapter.key, level->key);
        level->outro = levelTextKey("outro", chapter.key, level->key);
        records.push_back(std::move(level));
    }
    return records;
}

std::shared_ptr<ChapterRecord> decodeChapter(const pf::sys::Xml& element)
{
    auto chapter = std::make_shared<ChapterRecord>();
    chapter->key = intAttribute(element, "key");
    chapter->name = element.attribute("name");
    for (const pf::sys::Xml& levels : element.elementsNamed("levels")) {
        // Each levels element's list replaces the one before, so the last one read becomes the
        // chapter's list.
        chapter->levels = decodeLevel(levels, *chapter);
    }
    // After the sort, firstLevel is the smallest key, or null when every key is null; a missing or
    // empty list leaves it unset.
    if (chapter->levels && !chapter->levels->empty()) {
        sortByKey(*chapter->levels);
        chapter->firstLevel = chapter->levels->front()->key;
    }
    return chapter;
}

const std::vector<std::shared_ptr<LevelRecord>>& levelsOf(const ChapterRecord& chapter)
{
    // A chapter without a level list reads as empty, so callers can loop over it without a null
    // check.
    static const std::vector<std::shared_ptr<LevelRecord>> none;
    return chapter.levels ? *chapter.levels : none;
}

const ChapterList& selectedCatalogue()
{
    if (!Chapter::currentFile) {
        throw pf::Failure("Please load chapters First");
    }
    // With no catalogue stored at all, or none under the selected name, the lookup stops with a
    // failure.
    const ChapterList* chapters = Chapter::allChapters ? Chapter::allChapters->get(*Chapter::currentFile) : nullptr;
    if (chapters == nullptr) {
        throw pf::Failure("file does not exists");
    }
    return *chapters;
}

// The first chapter of the selected catalogue with that key, null when none has it.
std::shared_ptr<ChapterRecord> findChapter(std::int32_t key)
{
    for (const std::shared_ptr<ChapterRecord>& chapter : selectedCatalogue()) {
        if (chapter->key == key) {
            return chapter;
        }
    }
    return nullptr;
}

// The first level of the chapter with that key, null when none has it.
std::shared_ptr<LevelRecord> findLevel(const ChapterRecord& chapter, std::int32_t key)
{
    for (const std::shared_ptr<LevelRecord>& level : levelsOf(chapter)) {
        if (level->key == key) {
            return level;
        }
    }
    return nullptr;
}

std::string languageText(const std::string& key)
{
    // A missing text throws here instead of falling back to empty as button labels do.
    pf::sys::NullableText text = Language::get(key);
    if (!text) {
        throw pf::Failure("no language text for " + key);
    }
    return std::move(*text);
}

std::string attributeText(std::string_view name, std::string_view value)
{
    // For example, key and 3 give key="3" with a leading space that separates it from the previous
    // attribute.
    return " " + std::string(name) + "=\"" + xmlEscape(value, true) + "\"";
}

ChapterList readCatalogue(const std::string& file)
{
    // Going through getChapters rebuilds chapIndex from this file and overwrites shadow and
    // rainbow where the file has them; allChapters is left alone.
    return Chapter::getChapters(file, pf::sys::Files::readText(NME::getPath(file)));
}

// Writes the catalogue back unless there is nothing to write.
void writeCatalogue(const std::string& file, const ChapterList& chapters)
{
    // toString gives null for an empty list, so an empty catalogue leaves the file on disk as it
    // was.
    if (const pf::sys::NullableText text = Chapter::toString(chapters)) {
        Chapter::write(file, *text);
    }
}

}  // namespace

bool keyBefore(const std::optional<std::int32_t>& a, const std::optional<std::int32_t>& b)
{
    if (!a || !b) {
        // Nulls sort last and two nulls count as equal, e.g. keys 3, null, 1 sort to 1, 3, null.
        return a.has_value() && !b.has_value();
    }
    return *a < *b;
}

std::string levelTextKey(std::string_view kind, const std::optional<std::int32_t>& chapterKey,
                         const std::optional<std::int32_t>& levelKey)
{
    // For example, intro with chapter 2 and a null level gives intro/2/null.
    return std::string(kind) + "/" + keyText(chapterKey) + "/" + keyText(levelKey);
}

void Chapter::setChapters(const std::string& name, std::string_view text)
{
    // Every run starts at the first chapter: a catalogue without one stops the loading here,
    // named, instead of leaving the player on the menu when a run starts.
    const std::string file = name + std::string(EXT);
    ChapterList chapters;
    try {
        chapters = getChapters(name, text);
    } catch (const pf::Failure& failure) {
        throw pf::Failure(failure.text() + " in " + file);
    }
    // The check runs before storing, so a catalogue that fails it is never stored and any earlier
    // one under that name stays.
    if (std::none_of(chapters.begin(), chapters.end(),
                     [](const auto& chapter) { return chapter->key == FIRSTCHAPTER; }))
        throw pf::Failure("Level catalogue " + file + " has no chapter " + std::to_string(FIRSTCHAPTER));
    if (!allChapters) {
        // The table is created on first use.
        allChapters.emplace();
    }
    allChapters->set(name, std::move(chapters));
}

ChapterList Chapter::getChapters(const pf::sys::NullableText&, std::string_view text)
{
    // The name argument is unused. The index is emptied for every parse, so it holds only the most
    // recently parsed text's levels, whichever file that was.
    const pf::sys::Xml document = pf::sys::Xml::parse(text);
    chapIndex.emplace();
    ChapterList chapters;
    for (const pf::sys::Xml& top : document.elements()) {
        const std::string name = top.name();
        // shadow and rainbow change only when the text holds those elements; otherwise they keep
        // their earlier values.
        if (name == "shadow") {
            shadow = firstChildText(top, "the shadow text");
        } else if (name == "rainbow") {
            rainbow = firstChildText(top, "the rainbow text");
        } else if (name == "chapters") {
            for (const pf::sys::Xml& element : top.elements()) {
                // Every child of chapters is decoded as a chapter, whatever its name.
                chapters.push_back(decodeChapter(element));
            }
        }
        // The sort runs after each top-level element, so the returned list is in key order with
        // null keys last.
        sortByKey(chapters);
    }
    return chapters;
}

void Chapter::use(const std::string& name)
{
    // Only a name stored by setChapters can be selected; a failed call leaves the earlier
    // selection in place.
    if (!allChapters || !allChapters->exists(name)) {
        throw pf::Failure(name + " is not a valid chapter file name");
    }
    currentFile = name;
}

std::shared_ptr<ChapterRecord> Chapter::load(std::int32_t key)
{
    if (std::shared_ptr<ChapterRecord> chapter = findChapter(key)) {
        return chapter;
    }
    throw pf::Failure("unknown chapter");
}

std::shared_ptr<LevelRecord> Chapter::getLevel(const ChapterRecord& chapter, std::int32_t key)
{
    if (std::shared_ptr<LevelRecord> level = findLevel(chapter, key)) {
        return level;
    }
    throw pf::Failure("unknown level " + std::to_string(key));
}

bool Chapter::hasLevel(std::int32_t chapterKey, std::int32_t levelKey)
{
    const std::shared_ptr<ChapterRecord> chapter = findChapter(chapterKey);
    // Answers false instead of throwing for an unknown chapter or level, but still throws when no
    // stored catalogue is selected.
    return chapter && findLevel(*chapter, levelKey);
}

std::int32_t Chapter::getNextLevelKey(const ChapterRecord& chapter, std::int32_t key)
{
    const auto& levels = levelsOf(chapter);
    // The search runs from the end, so the last level in the list with that key counts. std::prev
    // on a reverse iterator steps to the entry after it in list order, e.g. keys 1, 2, 3 with key
    // 2 give 3. Key 3 or an absent key gives -1, and a following level with a null key gives 0.
    const auto last =
        std::find_if(levels.rbegin(), levels.rend(), [key](const auto& level) { return level->key == key; });
    if (last == levels.rend() || last == levels.rbegin()) {
        return -1;
    }
    return (*std::prev(last))->key.value_or(0);
}

std::optional<ChapterInfo> Chapter::getChapterInfo(std::int32_t position)
{
    if (!chapIndex) {
        throw pf::Failure("load Chapter First");
    }
    // Out-of-range positions, negative ones included, give null instead of throwing.
    if (position < 0 || static_cast<std::size_t>(position) >= chapIndex->size()) {
        return std::nullopt;
    }
    return (*chapIndex)[static_cast<std::size_t>(position)];
}

// The selection is cleared too, so setChapters and use must run again before any lookup.
void Chapter::resetState()
{
    allChapters.reset();
    chapIndex.reset();
    currentFile.reset();
    shadow.reset();
    rainbow.reset();
    idx = 1;
}

bool Chapter::isLastLevel(const ChapterRecord& chapter, std::int32_t key)
{
    std::optional<std::int32_t> largest;
    for (const std::shared_ptr<LevelRecord>& level : levelsOf(chapter)) {
        // The largest non-null key counts, not the list's last entry: keys 1, 3, 2 make 3 the last
        // level. With no keyed levels, largest stays null and no key matches.
        if (level->key && (!largest || *level->key > *largest)) {
            largest = level->key;
        }
    }
    return largest == key;
}

bool Chapter::isLast(const ChapterRecord& chapter)
{
    // True when no catalogue is stored. Otherwise true only when the key equals the selected
    // catalogue's chapter count, e.g. key 4 of four chapters; a null key never matches.
    if (!allChapters) {
        return true;
    }
    return chapter.key == static_cast<std::int64_t>(selectedCatalogue().size());
}

pf::sys::NullableText Chapter::decodeGreat(const pf::sys::Xml& node)
{
    // The element's name in angle brackets, e.g. <shadow>, names it in a failure.
    return firstChildText(node, "<" + node.name() + ">");
}

pf::sys::Value Chapter::getInfo(const pf::sys::Value&, const pf::sys::Value&)
{
    // Ignores both arguments and always gives an empty value.
    return {};
}

std::string cellCode(const Cell* cell)
{
    // An empty place writes an empty code, so its row shows two dashes side by side.
    if (cell == nullptr) {
        return "";
    }
    // A colour cell is written with its picture's name.
    if (cell->type.kind() == CellType::Kind::COLOR) {
        return cell->pic;
    }
    // Any other kind writes Com's string for its type.
    return Com::getStringFromType(cell->type);
}

std::string xmlEscape(std::string_view text, bool inAttribute)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // For example, a<b becomes a&lt;b; carriage returns are escaped everywhere.
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\r': escaped += "&#13;"; break;
        // Inside an attribute, line breaks and tabs become character references, since XML
        // attribute normalisation would turn raw ones into spaces; in element text they stay raw.
        case '\n': escaped += inAttribute ? "&#10;" : "\n"; break;
        case '\t': escaped += inAttribute ? "&#9;" : "\t"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

std::string Chapter::encodeLevel(const std::vector<std::vector<std::shared_ptr<Cell>>>& rows)
{
    std::string text;
    // Rows are joined by newlines and places by dashes, e.g. rows with codes a, b and c, d become
    // a-b, a newline, then c-d; an empty grid gives an empty string.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row > 0) {
            text += "\n";
        }
        for (std::size_t place = 0; place < rows[row].size(); ++place) {
            if (place > 0) {
                text += "-";
            }
            text += cellCode(rows[row][place].get());
        }
    }
    return text;
}

std::string Chapter::levelToXml(std::string_view key, std::string_view data)
{
    // The key is the only attribute a level carries over; hideMap is always 0 and intro and outro
    // are empty.
    const std::string xml = "<level" + attributeText("key", key) + attributeText("hideMap", "0") +
                            attributeText("intro", "") + attributeText("outro", "");
    // Empty data makes a self-closing element, which firstChildText then reads back as empty data.
    if (data.empty()) {
        return xml + "/>";
    }
    return xml + ">" + xmlEscape(data, false) + "</level>";
}

pf::sys::NullableText Chapter::toString(const ChapterList& chapters)
{
    if (chapters.empty()) {
        return std::nullopt;
    }
    // The text starts with the same xml: prefix as the empty catalogue that createFile writes.
    std::string xml = "xml:<chapters>";
    for (const std::shared_ptr<ChapterRecord>& chapter : chapters) {
        // A null name is left out; a null key is written as key="null".
        xml += "<chapter" + (chapter->name ? attributeText("name", *chapter->name) : std::string()) +
               attributeText("key", keyText(chapter->key)) + "><levels>";
        if (chapter->levels) {
            for (const std::shared_ptr<LevelRecord>& level : *chapter->levels) {
                xml += levelToXml(keyText(level->key), level->data);
            }
        }
        // A chapter without a level list still gets an empty levels element.
        xml += "</levels></chapter>";
    }
    return xml + "</chapters>";
}

std::string Chapter::createFile()
{
    const std::string prefix = languageText("filename");
    // Names are prefix, number and EXT; if the file for 1 exists, 2 is tried, and so on.
    std::string name = prefix + std::to_string(idx) + std::string(EXT);
    // Never overwrite a catalogue made in an earlier session.
    while (pf::sys::Files::exists(NME::getPath(name))) {
        ++idx;
        name = prefix + std::to_string(idx) + std::string(EXT);
    }
    // idx ends one past the number used, so the next call in this session starts beyond it.
    ++idx;
    // The new file holds an empty chapters element.
    write(name, "xml:<chapters/>");
    return name;
}

void Chapter::write(const std::string& path, std::string_view text)
{
    // The path is resolved here, so callers pass the bare file name.
    pf::sys::Files::writeAtomic(NME::getPath(path), text);
}

void Chapter::addLevel(const std::string& file, std::int32_t chapterKey)
{
    const ChapterList chapters = readCatalogue(file);
    // Every chapter with that key gets a level. With no match nothing changes, but the file is
    // still rewritten unless the list is empty.
    for (const std::shared_ptr<ChapterRecord>& chapter : chapters) {
        if (chapter->key != chapterKey) {
            continue;
        }
        if (!chapter->levels) {
            chapter->levels.emplace();
        }
        auto level = std::make_shared<LevelRecord>();
        // The new key is the count plus one, e.g. levels 1 and 2 give 3, and the level has empty
        // data.
        level->key = static_cast<std::int32_t>(chapter->levels->size() + 1);
        chapter->levels->push_back(std::move(level));
    }
    writeCatalogue(file, chapters);
}

bool Chapter::setLevel(const std::string& file, std::int32_t chapterKey, std::int32_t levelKey, std::string_view data)
{
    const ChapterList chapters = readCatalogue(file);
    for (const std::shared_ptr<ChapterRecord>& chapter : chapters) {
        if (chapter->key != chapterKey) {
            continue;
        }
        // Writes and returns true at the first matching level only; false means nothing was
        // written.
        for (const std::shared_ptr<LevelRecord>& level : levelsOf(*chapter)) {
            if (level->key == levelKey) {
                level->data = data;
                writeCatalogue(file, chapters);
                return true;
            }
        }
    }
    return false;
}

bool Chapter::addChapter(const std::string& file)
{
    ChapterList chapters = readCatalogue(file);
    // The new key is the count plus one, e.g. three chapters give key 4, and the name is the
    // language text for chapter followed by that number.
    const auto n = static_cast<std::int32_t>(chapters.size() + 1);
    auto chapter = std::make_shared<ChapterRecord>();
    chapter->key = n;
    chapter->name = languageText("chapter") + " " + std::to_string(n);
    chapter->levels.emplace();
    // firstLevel and next are set on the record, but toString writes only name, key and levels.
    chapter->firstLevel = 0;
    chapter->next = n + 1;
    chapters.push_back(std::move(chapter));
    const pf::sys::NullableText text = toString(chapters);
    if (!text) {
        return false;
    }
    write(file, *text);
    return true;
}
