#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/Cell.h"
#include "level/ChapterInfo.h"
#include "level/ChapterRecord.h"
#include "level/LevelRecord.h"
#include "platform/sys/Hash.h"
#include "platform/sys/Text.h"
#include "platform/sys/Value.h"
#include "platform/sys/Xml.h"

using ChapterList = std::vector<std::shared_ptr<ChapterRecord>>;

// The level catalogues ("chapters", "shadow", "rainbow") read from their XML texts, and
// the lookups the screens make in them. A second group of operations edits catalogue files
// in the program folder; no screen calls those.
class Chapter
{
public:
    static constexpr std::string_view EXT = ".chap";
    static constexpr std::int32_t FIRSTCHAPTER = 1;
    static constexpr std::int32_t FIRSTLEVEL = 1;

    static std::optional<pf::sys::Hash<ChapterList>> allChapters;
    static std::optional<std::vector<ChapterInfo>> chapIndex;
    static pf::sys::NullableText currentFile;
    static pf::sys::NullableText shadow;
    static pf::sys::NullableText rainbow;
    static std::int32_t idx;

    Chapter() = delete;

    // Reads the text and stores its chapters under the name, replacing an older list. A text
    // that is no catalogue (unreadable, or without chapter 1) fails naming "<name>.chap".
    static void setChapters(const std::string& name, std::string_view text);
    // Reads a catalogue text, chapters sorted by key; starts chapIndex anew.
    static ChapterList getChapters(const pf::sys::NullableText& name, std::string_view text);
    static void use(const std::string& name);
    static std::shared_ptr<ChapterRecord> load(std::int32_t key);
    static std::shared_ptr<LevelRecord> getLevel(const ChapterRecord& chapter, std::int32_t key);
    // Whether load and getLevel would find that level of that chapter in the selected catalogue.
    static bool hasLevel(std::int32_t chapterKey, std::int32_t levelKey);
    static std::int32_t getNextLevelKey(const ChapterRecord& chapter, std::int32_t key);
    static bool isLastLevel(const ChapterRecord& chapter, std::int32_t key);
    // Null beyond the end of the position index.
    static std::optional<ChapterInfo> getChapterInfo(std::int32_t position);
    static bool isLast(const ChapterRecord& chapter);
    // The text of the node's first child; null when it has none.
    static pf::sys::NullableText decodeGreat(const pf::sys::Xml& node);
    // Answers nothing.
    static pf::sys::Value getInfo(const pf::sys::Value& a, const pf::sys::Value& b);

    // The level string of rows of cells, null for a hole.
    static std::string encodeLevel(const std::vector<std::vector<std::shared_ptr<Cell>>>& rows);
    // The XML text of a "level" element with the key, hideMap "0" and empty intro and outro,
    // holding the level string.
    static std::string levelToXml(std::string_view key, std::string_view data);
    // "xml:" and the XML text of the chapters, each with its name, key and one "levels"
    // element; null for an empty list. Mask counts, times and hideMap are not written.
    static pf::sys::NullableText toString(const ChapterList& chapters);
    // File names below are relative to the program folder.
    static std::string createFile();
    static void write(const std::string& path, std::string_view text);
    static void addLevel(const std::string& file, std::int32_t chapterKey);
    static bool setLevel(const std::string& file, std::int32_t chapterKey, std::int32_t levelKey,
                         std::string_view data);
    static bool addChapter(const std::string& file);

    static void resetState();
};

// The record order of catalogues: ascending key; records without key go last.
bool keyBefore(const std::optional<std::int32_t>& a, const std::optional<std::int32_t>& b);

// "intro/1/3"; a key without value is written "null".
std::string levelTextKey(std::string_view kind, const std::optional<std::int32_t>& chapterKey,
                         const std::optional<std::int32_t>& levelKey);

// The code a cell is written with in a level string; "" for a hole.
std::string cellCode(const Cell* cell);

// Text that an XML reader gives back byte for byte: the special characters escaped, and
// the white space a reader would normalise written as references (line feeds and tabs
// only inside attribute values).
std::string xmlEscape(std::string_view text, bool inAttribute);
