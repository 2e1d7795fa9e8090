/*
 * Checks the gallery helpers: decoding the saved mask codes into cell types, mapping each type to
 * its tile icon and particle preset key, and choosing the flame's particle file and vertical
 * offset. Decoding keeps the codes' order and drops each one that does not parse, sending one
 * trace diagnostic for it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ParticleEngine/ParticleSystemEntry.h"
#include "platform/sys/Trace.h"
#include "screens/AppStateGallery.h"

namespace {

TEST(GalleryRules, Decode_KeepsOrderAndSkipsCodesThatDoNotDecode)
{
    const std::vector<std::string> codes = {"0",       "abc", "2:red", "99", "3:0", "2",     ":x",
                                            "1:extra", "15",  "-1",    "12", "2:",  "2:blue"};
    std::vector<std::string> kinds;
    for (const CellType& type : decodeGallery(codes))
        kinds.push_back(type.toString());
    // Six of the thirteen codes decode; non-numeric or unknown kinds, missing or stray arguments
    // and empty parts are dropped without disturbing the order of the rest.
    const std::vector<std::string> expected = {"START", "COLOR(red)",  "TELEPORT(0)",
                                               "PAUSE", "MADTELEPORT", "COLOR(blue)"};
    EXPECT_EQ(kinds, expected);
    // Empty input and input of only bad codes both give an empty list.
    EXPECT_TRUE(decodeGallery({}).empty());
    EXPECT_TRUE(decodeGallery({"", "x:1"}).empty());
}

// A kind number is written in decimal digits alone, as the game writes it; a code that only
// reads as a number leniently is skipped with a diagnostic, never shown as a mask.
TEST(GalleryRules, Decode_OnlyWholeDecimalKindNumbers)
{
    std::vector<std::string> diagnostics;
    // The sink collects each diagnostic message so the count per code can be checked.
    pf::sys::setTraceSink([&](std::string_view, int, std::string_view message) { diagnostics.emplace_back(message); });
    const std::vector<std::string> lenient = {" 1",    "1 ",   "+1",   "0x1",   "1e3",    "01x", "1.0",
                                              "3:0x1", "3: 2", "3:-1", "3:1e3", " 2:red", "3:"};
    for (const std::string& code : lenient) {
        diagnostics.clear();
        EXPECT_TRUE(decodeGallery({code}).empty()) << code;
        // Exactly one diagnostic per rejected code, not zero and not one per failed parse attempt.
        EXPECT_EQ(diagnostics.size(), 1u) << code;
    }
    // The sink is removed before `diagnostics` goes out of scope, since the lambda holds it by
    // reference.
    pf::sys::setTraceSink(nullptr);
    std::vector<std::string> kinds;
    // Leading zeros are still whole decimal numbers: "01" decodes like "1", and "3:07" gives
    // TELEPORT(7).
    for (const CellType& type : decodeGallery({"1", "01", "3:07", "2:red"}))
        kinds.push_back(type.toString());
    EXPECT_EQ(kinds, (std::vector<std::string>{CellType::fromIndex(1, {}).toString(),
                                               CellType::fromIndex(1, {}).toString(), "TELEPORT(7)", "COLOR(red)"}));
}

TEST(GalleryRules, TileIconAndPresetKey_PerKind)
{
    struct Case
    {
        CellType type;
        const char* tile;
        const char* preset;
    };
    // The colour kind is the one whose tile icon ("happy") differs from its preset key ("color");
    // every other kind uses its own name for both.
    const std::vector<Case> cases = {
        {CellType::COLOR("red"), "happy", "color"},
        {CellType::TELEPORT(0), "teleport", "teleport"},
        {CellType::START(), "start", "start"},
        {CellType::BACKTOSTART(), "backtostart", "backtostart"},
        {CellType::MADTELEPORT(), "madteleport", "madteleport"},
        {CellType::PAUSE(), "pause", "pause"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(galleryTileIcon(c.type), c.tile) << c.type.toString();
        EXPECT_EQ(galleryPresetKey(c.type), c.preset) << c.type.toString();
    }
}

TEST(GalleryRules, Flame_PresetFileOrColourFile)
{
    // Builds a preset with the given key, y offset and file; x and activeY get values that appear
    // in no expected flame, so only y and the file reach the result.
    auto preset = [](const char* key, std::optional<std::int32_t> y, const char* file) {
        ParticleSystemEntry entry;
        entry.key = key;
        entry.x = 4;
        entry.y = y;
        entry.activeY = 30;
        entry.file = file;
        return entry;
    };
    const ParticleSystemEntry colour = preset("color", 12, "color.plist");
    const ParticleSystemEntry teleport = preset("teleport", -5, "teleport.plist");
    const ParticleSystemEntry noOffset = preset("iron", std::nullopt, "ironHD.plist");
    struct Case
    {
        const char* name;
        CellType type;
        bool hd;
        std::optional<ParticleSystemEntry> preset;
        std::optional<GalleryFlame> flame;
    };
    // A colour flame is named after the colour, with "HD" before ".plist" in high definition, and
    // takes y from the preset or 0 without one; other kinds take the preset's file as stored, a
    // missing y becomes 0, and a non-colour kind without a preset has no flame.
    const std::vector<Case> cases = {
        {"colour", CellType::COLOR("red"), false, colour, GalleryFlame{"red.plist", 12}},
        {"colour in HD", CellType::COLOR("red"), true, colour, GalleryFlame{"redHD.plist", 12}},
        {"colour without preset", CellType::COLOR("cyan"), false, std::nullopt, GalleryFlame{"cyan.plist", 0}},
        {"teleport", CellType::TELEPORT(0), false, teleport, GalleryFlame{"teleport.plist", -5}},
        {"no offset", CellType::IRON(), true, noOffset, GalleryFlame{"ironHD.plist", 0}},
        {"no preset", CellType::NEUTRAL(), false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(galleryFlame(c.type, c.hd, c.preset), c.flame) << c.name;
}

}  // namespace
