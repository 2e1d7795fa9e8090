/*
 * Checks chapter catalogues of levels and reports every broken rule as a Breach instead of
 * stopping at the first. checkCatalogue parses the XML and walks each chapter with checkChapter,
 * which reads the key and the m and t attributes of each level and passes its plain-text level
 * string to checkLevelString. That splits the rows, counts the cells into a Tally, checks the
 * counts with checkTally and, when the rows are even and a start exists, asks checkReachability
 * about the loaded Map. Key sequences are checked once a chapter's levels, or all the chapters,
 * have been read. The CatalogueKind, which kindOfFile takes from the file name, picks quest or
 * bonus rules.
 */
#include "LevelCheck.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "Reachability.h"
#include "app/CellType.h"
#include "app/Com.h"
#include "level/Map.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Numbers.h"
#include "platform/sys/Text.h"
#include "platform/sys/Xml.h"

namespace levelcheck {

namespace {

// Flame presets are named after the kinds; "timer" is the countdown's flame.
constexpr std::array<std::string_view, 17> RESERVED_NAMES = {
    "start", "neutral", "color",  "teleport",    "broken", "weird", "backtostart", "iron",  "rainbow",
    "eject", "rotate",  "shadow", "madteleport", "auto",   "mean",  "pause",       "timer",
};

// Teleport cells beyond this count give a breach.
constexpr std::int32_t MAX_TELEPORTS = 19;

std::string upper(std::string_view text)
{
    // Only ASCII letters change; other bytes stay as they are.
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

bool isKindCode(std::string_view code)
{
    // True when the code parses to a cell type other than colour or teleport, that is to a kind
    // code.
    const std::optional<CellType> type = Com::getTypeFromString(code);
    return type && type->kind() != CellType::Kind::COLOR && type->kind() != CellType::Kind::TELEPORT;
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string placeList(const std::vector<std::pair<std::int32_t, std::int32_t>>& places)
{
    // Example: "row 1 place 2, row 4 place 7".
    std::string text;
    for (const auto& [row, place] : places) {
        text +=
            (text.empty() ? "" : ", ") + std::string("row ") + std::to_string(row) + " place " + std::to_string(place);
    }
    return text;
}

std::int32_t toInt(std::size_t n)
{
    // Clamps to the largest int32, so a count too large for the field does not wrap.
    return static_cast<std::int32_t>(std::min<std::size_t>(n, 0x7fffffff));
}

// What a level string holds, place by place.
struct Tally
{
    std::int32_t starts = 0;
    std::int32_t neutrals = 0;
    std::int32_t means = 0;
    std::int32_t teleports = 0;
    std::int32_t winners = 0;  // rainbow and shadow cells
    // colourOrder keeps colours in the order first seen, so their breaches follow the level string
    // while colours itself is sorted by name.
    std::vector<std::string> colourOrder;
    std::map<std::string, std::vector<std::pair<std::int32_t, std::int32_t>>> colours;
};

void tallyPlace(Tally& tally, const CellType& type, std::int32_t row, std::int32_t place)
{
    switch (type.kind()) {
    case CellType::Kind::START: ++tally.starts; break;
    case CellType::Kind::NEUTRAL: ++tally.neutrals; break;
    case CellType::Kind::MEAN: ++tally.means; break;
    case CellType::Kind::TELEPORT: ++tally.teleports; break;
    case CellType::Kind::RAINBOW:
    case CellType::Kind::SHADOW: ++tally.winners; break;
    case CellType::Kind::COLOR: {
        auto& places = tally.colours[type.colorName()];
        // The first place of a colour records it in colourOrder.
        if (places.empty()) {
            tally.colourOrder.push_back(type.colorName());
        }
        places.emplace_back(row, place);
        break;
    }
    default: break;
    }
}

// The mean masks a quest level asks for: its "m" when positive, else what its neutral cells require.
std::int32_t requiredMasks(const Tally& tally, std::optional<std::int32_t> masks)
{
    // An "m" of 0 or below counts as absent, so requiredFire of the neutral count decides.
    return masks && *masks > 0 ? *masks : requiredFire(tally.neutrals);
}

void checkTally(const Tally& tally, CatalogueKind kind, std::int32_t required, std::vector<Breach>& breaches)
{
    // Tally breaches carry neither row nor place, except for colours.
    if (tally.starts == 0) {
        breaches.push_back({.message = "no start cell (SS)"});
    }
    if (tally.teleports > MAX_TELEPORTS) {
        breaches.push_back({.message = std::to_string(tally.teleports) + " teleport cells; at most " +
                                       std::to_string(MAX_TELEPORTS) + " keep their ids apart from the mad teleports"});
    }
    for (const std::string& colour : tally.colourOrder) {
        const auto& places = tally.colours.at(colour);
        // A colour seen three times gives one breach at its first place, listing all three places.
        if (places.size() != 2) {
            breaches.push_back({.row = places.front().first,
                                .place = places.front().second,
                                .message = "colour " + quoted(colour) + " appears " + std::to_string(places.size()) +
                                           " time" + (places.size() == 1 ? "" : "s") + ", not twice (" +
                                           placeList(places) + ")"});
        }
    }
    // Bonus labyrinths are won on rainbow or shadow cells, so the colour pair and mask rules are
    // left out for them.
    if (kind == CatalogueKind::Bonus) {
        if (tally.winners == 0) {
            breaches.push_back({.message = "no rainbow (XX) or shadow (AZ) cell, so the labyrinth cannot be won"});
        }
        return;
    }
    if (tally.colours.empty()) {
        breaches.push_back({.message = "no colour pair, so the level cannot be won"});
    }
    // Without neutral cells the gathering starts at once, but the start cell still waits for "m" masks.
    if (tally.neutrals + tally.means < required) {
        // Example: 3 required masks against 1 NN and 1 MM cell give this breach.
        breaches.push_back({.message = "needs " + std::to_string(required) + " mean masks but holds only " +
                                       std::to_string(tally.neutrals) + " NN and " + std::to_string(tally.means) +
                                       " MM cells"});
    }
}

// The key of an element as the game reads it, with a breach when it has none.
std::optional<std::int32_t> readKey(const pf::sys::Xml& element, std::vector<Breach>& breaches, const Breach& where)
{
    const pf::sys::NullableText text = element.attribute("key");
    // A key that is present but not a number gives an empty result just like a missing one, and
    // sequence checks skip empty keys.
    const std::optional<std::int32_t> key = text ? pf::sys::parseInt(*text) : std::nullopt;
    if (!key) {
        Breach breach = where;
        breach.message = text ? "key " + quoted(*text) + " is not a number" : "no key";
        breaches.push_back(breach);
    }
    return key;
}

std::string label(const pf::sys::Xml& element, std::size_t position)
{
    const pf::sys::NullableText key = element.attribute("key");
    // An element without a key is labelled by its 1-based position, so the third one is "#3".
    return key ? *key : "#" + std::to_string(position + 1);
}

struct LevelKeys
{
    std::string chapter;
    std::optional<std::int32_t> chapterKey;
    std::vector<std::optional<std::int32_t>> keys;
    std::vector<std::string> labels;
};

void checkKeySequence(const std::vector<std::optional<std::int32_t>>& keys, std::int32_t first,
                      const std::vector<std::string>& labels, const std::string& chapter, bool levels,
                      std::vector<Breach>& breaches)
{
    for (const auto& [at, text] : keySequenceFaults(keys, first)) {
        // For levels the breach names both the chapter and the level; for chapters the label is
        // the chapter itself.
        Breach breach{.chapter = levels ? chapter : labels[at], .message = (levels ? "level " : "chapter ") + text};
        if (levels) {
            breach.level = labels[at];
        }
        breaches.push_back(breach);
    }
}

std::optional<std::int32_t> checkNumberAttribute(const pf::sys::Xml& element, const std::string& name,
                                                 std::vector<Breach>& breaches, const Breach& where)
{
    const pf::sys::NullableText text = element.attribute(name);
    // An absent attribute is no fault and gives no value.
    if (!text) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> value = pf::sys::parseInt(*text);
    if (!value) {
        Breach breach = where;
        breach.message = name + "=" + quoted(*text) + " is not a number";
        breaches.push_back(breach);
    }
    return value;
}

// Checks the levels of one chapter element and answers their keys in document order.
LevelKeys checkChapter(const pf::sys::Xml& chapter, std::size_t position, CatalogueKind kind,
                       std::vector<Breach>& breaches)
{
    LevelKeys result{.chapter = label(chapter, position), .chapterKey = std::nullopt, .keys = {}, .labels = {}};
    const Breach where{.chapter = result.chapter};
    // A misnamed element is reported but its content is still checked as a chapter.
    if (chapter.name() != "chapter") {
        Breach breach = where;
        breach.message = "element <" + chapter.name() + "> where <chapter> belongs";
        breaches.push_back(breach);
    }
    result.chapterKey = readKey(chapter, breaches, where);
    const std::vector<pf::sys::Xml> lists = chapter.elementsNamed("levels");
    if (lists.size() != 1) {
        Breach breach = where;
        breach.message = lists.empty() ? "no <levels> element"
                                       : std::to_string(lists.size()) + " <levels> elements; the game keeps the last";
        breaches.push_back(breach);
    }
    // Without a levels list the chapter has no level keys, and its level sequence is not checked.
    if (lists.empty()) {
        return result;
    }
    // Only the last list is checked, as the message above says the game does.
    const std::vector<pf::sys::Xml> levels = lists.back().elements();
    for (std::size_t at = 0; at < levels.size(); ++at) {
        const pf::sys::Xml& level = levels[at];
        Breach here{.chapter = result.chapter, .level = label(level, at)};
        if (level.name() != "level") {
            Breach breach = here;
            breach.message = "element <" + level.name() + "> where <level> belongs";
            breaches.push_back(breach);
        }
        // Key and label are recorded for every element, even a misnamed one, so keys and labels
        // stay index-aligned for checkKeySequence.
        result.keys.push_back(readKey(level, breaches, here));
        result.labels.push_back(here.level);
        const std::optional<std::int32_t> masks = checkNumberAttribute(level, "m", breaches, here);
        checkNumberAttribute(level, "t", breaches, here);
        // An element inside the level leaves no usable string, so the string checks are skipped
        // for it.
        if (const std::optional<pf::sys::Xml> inner = level.firstElement()) {
            here.message = "the level string holds an element <" + inner->name() + ">";
            breaches.push_back(here);
            continue;
        }
        // The game reads only the first child node, so a comment or CDATA section would
        // cut the rows short or replace them: keep the level string one plain text.
        const std::optional<pf::sys::Xml> first = level.firstChild();
        const std::string rows = first ? first->value() : std::string();
        // Comparing with the whole inner text also catches a first text node followed by other
        // nodes.
        if (first && (first->kind() != pf::sys::Xml::Kind::Text || rows != level.innerText())) {
            here.message = "the level string must be plain text, without comments or CDATA";
            breaches.push_back(here);
            continue;
        }
        // Breaches from the string carry only rows and places; the chapter and level are filled in
        // here.
        for (Breach breach : checkLevelString(rows, kind, masks)) {
            breach.chapter = here.chapter;
            breach.level = here.level;
            breaches.push_back(std::move(breach));
        }
    }
    // Quest levels count from 1; a bonus run plays level 0.
    checkKeySequence(result.keys, kind == CatalogueKind::Quest ? 1 : 0, result.labels, result.chapter, true, breaches);
    return result;
}

}  // namespace

CatalogueKind kindOfFile(std::string_view path)
{
    // Both slash kinds count as separators.
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Example: "levels\\rainbow.chap" is Bonus; every other name is Quest.
    return name == "rainbow.chap" || name == "shadow.chap" ? CatalogueKind::Bonus : CatalogueKind::Quest;
}

std::optional<std::string> colourCodeFault(std::string_view code)
{
    // Checked in upper case first, so "nn" is caught as looking like the NN kind code.
    const std::string shout = upper(code);
    if (isKindCode(shout)) {
        return "colour code " + quoted(code) + " differs from the kind code " + shout + " only by case";
    }
    // Any case of a "TT" start is refused.
    if (shout.starts_with("TT")) {
        return "colour code " + quoted(code) + " reads like a teleport";
    }
    // Only a non-empty run of the letters a to z passes.
    if (code.empty() || !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        return "colour code " + quoted(code) + " is not a lower-case word";
    }
    if (std::find(RESERVED_NAMES.begin(), RESERVED_NAMES.end(), code) != RESERVED_NAMES.end()) {
        return "colour code " + quoted(code) + " is the name of a flame preset";
    }
    return std::nullopt;
}

std::vector<std::pair<std::size_t, std::string>> keySequenceFaults(std::span<const std::optional<std::int32_t>> keys,
                                                                   std::int32_t first)
{
    std::vector<std::pair<std::size_t, std::string>> faults;
    // 64 bits so that the key after 2147483647 does not overflow.
    std::int64_t expected = first;
    for (std::size_t at = 0; at < keys.size(); ++at) {
        // A missing key leaves the expected value unchanged.
        if (!keys[at]) {
            continue;
        }
        if (*keys[at] != expected) {
            faults.emplace_back(at, "key " + std::to_string(*keys[at]) + " where " + std::to_string(expected) +
                                        " was expected; keys run " + std::to_string(first) + ", " +
                                        std::to_string(first + 1) + ", ... in document order");
        }
        // The expected value follows the last key read, so one jump gives one fault: keys 1, 2, 5,
        // 6 from 1 give only "key 5 where 3 was expected".
        expected = static_cast<std::int64_t>(*keys[at]) + 1;
    }
    return faults;
}

std::vector<Breach> checkLevelString(std::string_view levelString, CatalogueKind kind,
                                     std::optional<std::int32_t> masks)
{
    std::vector<Breach> breaches;
    const std::vector<std::vector<std::string>> rows = levelStringRows(levelString);
    if (rows.empty()) {
        breaches.push_back({.message = "the level string holds no row"});
        return breaches;
    }
    Tally tally;
    bool even = true;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::int32_t row = toInt(r + 1);
        // Every row is measured against the first; any uneven row turns the reachability check
        // off.
        if (rows[r].size() != rows.front().size()) {
            breaches.push_back({.row = row, .message = wrongWidthMessage(rows[r], rows.front().size())});
            even = false;
        }
        for (std::size_t p = 0; p < rows[r].size(); ++p) {
            // Codes that parse to no cell type are passed over here without a breach.
            const std::string code = pf::sys::trim(rows[r][p]);
            const std::optional<CellType> type = Com::getTypeFromString(code);
            if (!type) {
                continue;
            }
            const std::int32_t place = toInt(p + 1);
            if (type->kind() == CellType::Kind::COLOR) {
                // Checked at every place, so a faulty colour code used twice gives two breaches.
                if (std::optional<std::string> fault = colourCodeFault(code)) {
                    breaches.push_back({.row = row, .place = place, .message = std::move(*fault)});
                }
            }
            tallyPlace(tally, *type, row, place);
        }
    }
    const std::int32_t required = requiredMasks(tally, masks);
    checkTally(tally, kind, required, breaches);
    // The grid itself only loads rows of one width, and a level without start has no way to walk.
    if (even && tally.starts > 0) {
        Map map(std::string("levelcheck"));
        map.load(levelString);
        // Reachability breaches come after those of the tally.
        for (Breach& breach : checkReachability(map, kind, required)) {
            breaches.push_back(std::move(breach));
        }
    }
    return breaches;
}

std::vector<Breach> checkCatalogue(std::string_view text, CatalogueKind kind)
{
    std::vector<Breach> breaches;
    std::optional<pf::sys::Xml> document;
    try {
        document = pf::sys::Xml::parse(text);
    } catch (const pf::Failure& failure) {
        // A parse failure becomes the only breach, since nothing else can be read.
        breaches.push_back({.message = failure.text()});
        return breaches;
    }
    const std::vector<pf::sys::Xml> lists = document->elementsNamed("chapters");
    // Every chapters list found is still walked, so chapters in extra lists are checked and
    // numbered on from the ones before.
    if (lists.size() != 1) {
        breaches.push_back({.message = lists.empty()
                                           ? "no <chapters> element"
                                           : std::to_string(lists.size()) + " <chapters> elements; write one"});
    }
    std::vector<std::optional<std::int32_t>> chapterKeys;
    std::vector<std::string> chapterLabels;
    std::vector<LevelKeys> levelKeys;
    std::size_t levelCount = 0;
    for (const pf::sys::Xml& list : lists) {
        for (const pf::sys::Xml& chapter : list.elements()) {
            // The position counts chapters across all lists and labels chapters without a key.
            levelKeys.push_back(checkChapter(chapter, chapterKeys.size(), kind, breaches));
            chapterKeys.push_back(levelKeys.back().chapterKey);
            chapterLabels.push_back(levelKeys.back().chapter);
            levelCount += levelKeys.back().keys.size();
        }
    }
    // Chapter keys run 1, 2, ... in document order for both kinds.
    checkKeySequence(chapterKeys, 1, chapterLabels, "", false, breaches);
    // The count covers every child of each last levels list, even misnamed ones.
    if (kind == CatalogueKind::Quest && levelCount < static_cast<std::size_t>(Com::LEVELS)) {
        breaches.push_back({.message = std::to_string(levelCount) + " levels; the quest needs at least " +
                                       std::to_string(Com::LEVELS)});
    }
    const bool playable = std::any_of(levelKeys.begin(), levelKeys.end(), [](const LevelKeys& chapter) {
        // The key 1 and the level key 0 must both be present; an empty key matches neither.
        return chapter.chapterKey == 1 && std::find(chapter.keys.begin(), chapter.keys.end(), 0) != chapter.keys.end();
    });
    if (kind == CatalogueKind::Bonus && !playable) {
        breaches.push_back({.message = "no level 0 in chapter 1, which a bonus run plays"});
    }
    return breaches;
}

}  // namespace levelcheck
