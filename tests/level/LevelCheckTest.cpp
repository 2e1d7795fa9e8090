/*
 * Tests the levelcheck rules for level strings and chapter catalogues and the text describe gives
 * each breach. colourCodeFault and keySequenceFaults are checked as tables, kindOfFile picks quest
 * or bonus rules from the file's base name, checkLevelString checks one level string, and
 * checkCatalogue parses a whole catalogue and locates each breach by chapter, level, row and
 * place. The fixture tests read catalogue files and compare the complete ordered list of described
 * breaches.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LevelCheck.h"
#include "platform/sys/Files.h"

namespace {

using levelcheck::Breach;
using levelcheck::CatalogueKind;

// Keeps the breaches' order, so tests compare the exact message sequence, each prefixed with the
// file name and a colon.
std::vector<std::string> lines(const std::string& file, const std::vector<Breach>& breaches)
{
    std::vector<std::string> described;
    for (const Breach& breach : breaches) {
        described.push_back(levelcheck::describe(file, breach));
    }
    return described;
}

// A nullopt fault means the code is accepted. The optional allows one message per code, so the
// table also fixes which rule wins: nn, a lower-case word, is reported for its clash with NN, and
// tt as a teleport.
TEST(LevelCheck, ColourCodeFault_Table)
{
    struct Case
    {
        const char* code;
        std::optional<std::string> fault;
    };
    const std::vector<Case> cases = {
        {"red", std::nullopt},
        {"turquoise", std::nullopt},
        {"nn", "colour code \"nn\" differs from the kind code NN only by case"},
        {"Az", "colour code \"Az\" differs from the kind code AZ only by case"},
        {"tt", "colour code \"tt\" reads like a teleport"},
        {"tTeal", "colour code \"tTeal\" reads like a teleport"},
        {"Red", "colour code \"Red\" is not a lower-case word"},
        {"red2", "colour code \"red2\" is not a lower-case word"},
        {"re:d", "colour code \"re:d\" is not a lower-case word"},
        {"QQ", "colour code \"QQ\" is not a lower-case word"},
        {"timer", "colour code \"timer\" is the name of a flame preset"},
        {"color", "colour code \"color\" is the name of a flame preset"},
        {"madteleport", "colour code \"madteleport\" is the name of a flame preset"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(levelcheck::colourCodeFault(c.code), c.fault) << c.code;
    }
}

// positions holds the index of each faulty key. After a fault the expectation follows the key
// found: in 1, 2, 4, 5 only the 4 is faulty, while in 1, 3, 2 the 3 is wrong and then the 2, since
// 4 was expected. Missing keys are skipped.
TEST(LevelCheck, KeySequenceFaults_Table)
{
    using Keys = std::vector<std::optional<std::int32_t>>;
    struct Case
    {
        Keys keys;
        std::int32_t first;
        std::vector<std::size_t> faultyPositions;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3}, 1, {}},     {{}, 1, {}},
        {{0, 1}, 0, {}},        {{1, 2, 4, 5}, 1, {2}},
        {{2, 3}, 1, {0}},       {{1, 2, 2, 3}, 1, {2}},
        {{1, 3, 2}, 1, {1, 2}}, {{1, std::nullopt, 2}, 1, {}},
        {{1}, 0, {0}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> positions;
        for (const auto& fault : levelcheck::keySequenceFaults(c.keys, c.first)) {
            positions.push_back(fault.first);
        }
        EXPECT_EQ(positions, c.faultyPositions) << testing::PrintToString(c.keys);
    }
    // Each fault pairs its position with a message naming the found and the expected key.
    EXPECT_EQ(levelcheck::keySequenceFaults(std::vector<std::optional<std::int32_t>>{1, 3}, 1).at(0).second,
              "key 3 where 2 was expected; keys run 1, 2, ... in document order");
}

TEST(LevelCheck, KindOfFile)
{
    // Only the base name decides: rainbow.chap and shadow.chap select the bonus rules, a folder
    // named shadow.chap does not.
    EXPECT_EQ(levelcheck::kindOfFile("media/levels/rainbow.chap"), CatalogueKind::Bonus);
    EXPECT_EQ(levelcheck::kindOfFile("shadow.chap"), CatalogueKind::Bonus);
    EXPECT_EQ(levelcheck::kindOfFile("media/levels/chapters.chap"), CatalogueKind::Quest);
    EXPECT_EQ(levelcheck::kindOfFile("media/shadow.chap/other.chap"), CatalogueKind::Quest);
}

// One level string with the catalogue kind and optional mask count it is checked under.
struct LevelCase
{
    const char* name;
    std::string level;
    CatalogueKind kind;
    std::optional<std::int32_t> masks;
    std::vector<std::string> breaches;  // as described for file "f"
};

class CheckLevelString : public testing::TestWithParam<LevelCase>
{};

TEST_P(CheckLevelString, Table)
{
    const LevelCase& c = GetParam();
    EXPECT_EQ(lines("f", levelcheck::checkLevelString(c.level, c.kind, c.masks)), c.breaches);
}

// The cases show the rules: the first row fixes the cell count (need=3) and only deviating rows
// are reported; a colour must occur exactly twice; 19 teleports pass while 20 fail; NN and MM
// cells both count towards the masks; bonus levels need XX or AZ instead of colour pairs; and
// reachability is judged from every start cell, with EJ and AU as dead ends, MT no sure way back
// and BT a way home.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckLevelString,
    testing::Values(
        LevelCase{"Good", "\n  SS-NN-red\n  red--NN\n", CatalogueKind::Quest, std::nullopt, {}},
        LevelCase{"Empty", " \n ", CatalogueKind::Quest, std::nullopt, {"f: the level string holds no row"}},
        LevelCase{"EveryBadRow",
                  "SS-red-red\nNN\nNN-NN-NN\nNN-NN-NN-NN",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: row 2: wrong number of cells ( 1):[NN] (need=3)",
                   "f: row 4: wrong number of cells ( 4):[NN,NN,NN,NN] (need=3)"}},
        LevelCase{"NoStart", "NN-red-red", CatalogueKind::Quest, std::nullopt, {"f: no start cell (SS)"}},
        LevelCase{"ColourCounts",
                  "SS-red-blue\nred-NN-red",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: row 1, place 2: colour \"red\" appears 3 times, not twice (row 1 place 2, row 2 place 1, row 2 "
                   "place 3)",
                   "f: row 1, place 3: colour \"blue\" appears 1 time, not twice (row 1 place 3)"}},
        LevelCase{"NoColourInQuest",
                  "SS-NN",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: no colour pair, so the level cannot be won"}},
        LevelCase{"NineteenTeleports",
                  "SS-red-red-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {}},
        LevelCase{"TwentyTeleports",
                  "SS-red-red-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT-TT7",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: 20 teleport cells; at most 19 keep their ids apart from the mad teleports"}},
        LevelCase{"TooFewMasks",
                  "SS-NN-NN-red-red",
                  CatalogueKind::Quest,
                  3,
                  {"f: needs 3 mean masks but holds only 2 NN and 0 MM cells"}},
        LevelCase{"MeanCellsCount", "SS-NN-NN-MM-red-red", CatalogueKind::Quest, 3, {}},
        LevelCase{"MasksWithoutNeutralsStillNeeded",
                  "SS-red-red",
                  CatalogueKind::Quest,
                  5,
                  {"f: needs 5 mean masks but holds only 0 NN and 0 MM cells"}},
        LevelCase{"MeanCellsWithoutNeutrals", "SS-red-red-MM-MM", CatalogueKind::Quest, 2, {}},
        LevelCase{"BadColourCode",
                  "SS-Blue-Blue",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: row 1, place 2: colour code \"Blue\" is not a lower-case word",
                   "f: row 1, place 3: colour code \"Blue\" is not a lower-case word"}},
        LevelCase{"BonusNeedsAWinningCell",
                  "SS-NN",
                  CatalogueKind::Bonus,
                  std::nullopt,
                  {"f: no rainbow (XX) or shadow (AZ) cell, so the labyrinth cannot be won"}},
        LevelCase{"BonusWithoutColours", "SS-NN-AZ", CatalogueKind::Bonus, std::nullopt, {}},
        // Reachability: what a player can count on to walk from every start cell and back.
        LevelCase{"HoleCutsColourOff",
                  "SS-red--red",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: row 1, place 4: colour \"red\" cannot be reached from the start cell at row 1 place 1"}},
        LevelCase{"TeleportsJoinRooms", "SS-TT-red--TT-red", CatalogueKind::Quest, std::nullopt, {}},
        LevelCase{"MadTeleportIsNoWayBack",
                  "SS-TT-red--TT-red--MT",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: row 1, place 6: no sure way leads from colour \"red\" back to a start cell"}},
        LevelCase{"EjectIsADeadEnd",
                  "SS-EJ-red-red",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: row 1, place 3: colour \"red\" cannot be reached from the start cell at row 1 place 1",
                   "f: row 1, place 4: colour \"red\" cannot be reached from the start cell at row 1 place 1"}},
        LevelCase{"AutoIsADeadEnd",
                  "red-SS-AU-red",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: row 1, place 4: colour \"red\" cannot be reached from the start cell at row 1 place 2"}},
        LevelCase{"BrokenBridgeNeedsAWayHome",
                  "red-SS-BB-red-NN",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: row 1, place 4: no sure way leads from colour \"red\" back to a start cell",
                   "f: row 1, place 2: only 0 of the 1 neutral and mean cells can be reached from this start cell "
                   "and left for a start cell again; the level needs 1 mean mask"}},
        LevelCase{"BackToStartIsAWayHome", "red-SS-BB-red-BT", CatalogueKind::Quest, std::nullopt, {}},
        LevelCase{"EveryStartCounts",
                  "SS-red-red--SS",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: row 1, place 2: colour \"red\" cannot be reached from the start cell at row 1 place 5",
                   "f: row 1, place 3: colour \"red\" cannot be reached from the start cell at row 1 place 5"}},
        LevelCase{"MeanMasksOutOfReach",
                  "SS-red-red-NN--NN-NN-NN-NN",
                  CatalogueKind::Quest,
                  std::nullopt,
                  {"f: row 1, place 1: only 1 of the 5 neutral and mean cells can be reached from this start cell "
                   "and left for a start cell again; the level needs 2 mean masks"}},
        LevelCase{"BonusWinnerOutOfReach",
                  "SS-NN--XX",
                  CatalogueKind::Bonus,
                  std::nullopt,
                  {"f: row 1, place 1: no rainbow (XX) or shadow (AZ) cell can be reached from this start cell"}},
        LevelCase{"BonusWinnerBehindTeleport", "SS-TT--TT-AZ", CatalogueKind::Bonus, std::nullopt, {}}),
    [](const testing::TestParamInfo<LevelCase>& c) { return std::string(c.param.name); });

TEST(LevelCheck, Catalogue_XmlFault)
{
    // Unclosed XML yields a single breach carrying the parser's message, with no further checks.
    const auto breaches = levelcheck::checkCatalogue("<chapters><chapter>", CatalogueKind::Quest);
    ASSERT_EQ(breaches.size(), 1u);
    EXPECT_TRUE(breaches[0].message.starts_with("Xml: ")) << breaches[0].message;
}

TEST(LevelCheck, Catalogue_StructureFaults)
{
    // Holds a second <chapters> root, a chapter with two <levels>, a <part> element in a chapter's
    // place and a key that is not a number.
    const std::string text = R"(xml:<chapters>
        <chapter key="1"><levels><level key="1">SS-red-red</level></levels><levels/></chapter>
        <part key="2"/>
        <chapter key="abc"><levels><level key="1">SS-red-red</level></levels></chapter>
      </chapters><chapters/>)";
    // Chapters are named by their key as written, abc included, and the quest's minimum of 50
    // levels is checked over the whole catalogue, last.
    EXPECT_EQ(lines("f", levelcheck::checkCatalogue(text, CatalogueKind::Quest)),
              (std::vector<std::string>{
                  "f: 2 <chapters> elements; write one",
                  "f: chapter 1: 2 <levels> elements; the game keeps the last",
                  "f: chapter 2: element <part> where <chapter> belongs",
                  "f: chapter 2: no <levels> element",
                  "f: chapter abc: key \"abc\" is not a number",
                  "f: 1 levels; the quest needs at least 50",
              }));
}

std::string fixture(const std::string& name)
{
    // Fixture files sit below tests/level/fixtures under the OM_SOURCE_DIR definition.
    return std::string(OM_SOURCE_DIR) + "/tests/level/fixtures/" + name;
}

std::vector<std::string> checkFixture(const std::string& name)
{
    // The kind comes from the full path, so a fixture named shadow.chap is checked by the bonus
    // rules, while describe gets the relative name.
    const std::string path = fixture(name);
    return lines(name, levelcheck::checkCatalogue(pf::sys::Files::readText(path), levelcheck::kindOfFile(path)));
}

TEST(LevelCheckFixtures, GoodCatalogues_NoBreach)
{
    // A well-formed quest and a well-formed bonus catalogue both produce no breach.
    EXPECT_EQ(checkFixture("good-quest.chap"), std::vector<std::string>{});
    EXPECT_EQ(checkFixture("good-bonus/rainbow.chap"), std::vector<std::string>{});
}

TEST(LevelCheckFixtures, BadBonus_EveryBreach)
{
    // Bonus keys start at 0, so level key 1 is out of sequence and chapter 1 lacks the level 0 a
    // bonus run plays.
    EXPECT_EQ(checkFixture("bad-bonus/shadow.chap"),
              (std::vector<std::string>{
                  "bad-bonus/shadow.chap: chapter 1, level 1: no rainbow (XX) or shadow (AZ) cell, so the labyrinth "
                  "cannot be won",
                  "bad-bonus/shadow.chap: chapter 1, level 1: level key 1 where 0 was expected; keys run 0, 1, ... in "
                  "document order",
                  "bad-bonus/shadow.chap: no level 0 in chapter 1, which a bonus run plays",
              }));
}

TEST(LevelCheckFixtures, BadQuest_EveryBreachWithItsPlace)
{
    const std::string f = "bad-level-rules.chap: ";
    // Level breaches follow document order, yet the key-sequence fault of level 9 comes after
    // level 12, and chapter key faults and the level total come last. A level without a key is
    // named by its position, as #1, and the row listing keeps the fixture's indentation.
    EXPECT_EQ(
        checkFixture("bad-level-rules.chap"),
        (std::vector<std::string>{
            f + "chapter 1, level 2, row 2: wrong number of cells ( 2):[        NN,NN] (need=3)",
            f + "chapter 1, level 3: no start cell (SS)",
            f + "chapter 1, level 4, row 1, place 2: colour \"red\" appears 3 times, not twice (row 1 place 2, row 1 "
                "place 3, row 1 place 4)",
            f + "chapter 1, level 4, row 1, place 5: colour \"blue\" appears 1 time, not twice (row 1 place 5)",
            f + "chapter 1, level 5: 20 teleport cells; at most 19 keep their ids apart from the mad teleports",
            f + "chapter 1, level 6, row 1, place 2: colour code \"nn\" differs from the kind code NN only by case",
            f + "chapter 1, level 6, row 1, place 3: colour code \"nn\" differs from the kind code NN only by case",
            f + "chapter 1, level 6, row 1, place 4: colour code \"Red\" is not a lower-case word",
            f + "chapter 1, level 6, row 1, place 5: colour code \"Red\" is not a lower-case word",
            f + "chapter 1, level 6, row 1, place 6: colour code \"start\" is the name of a flame preset",
            f + "chapter 1, level 6, row 1, place 7: colour code \"start\" is the name of a flame preset",
            f + "chapter 1, level 6, row 1, place 8: colour code \"tt1\" reads like a teleport",
            f + "chapter 1, level 6, row 1, place 9: colour code \"tt1\" reads like a teleport",
            f + "chapter 1, level 7: t=\"x\" is not a number",
            f + "chapter 1, level 7: needs 9 mean masks but holds only 2 NN and 1 MM cells",
            f + "chapter 1, level 10: element <stage> where <level> belongs",
            f + "chapter 1, level 11: the level string holds an element <b>",
            f + "chapter 1, level 12: the level string must be plain text, without comments or CDATA",
            f + "chapter 1, level 9: level key 9 where 8 was expected; keys run 1, 2, ... in document order",
            f + "chapter 3, level #1: no key",
            f + "chapter 3: chapter key 3 where 2 was expected; keys run 1, 2, ... in document order",
            f + "12 levels; the quest needs at least 50",
        }));
}

}  // namespace
