/*
 * Tests the Com helpers that turn cell kinds into text and back. These are the level codes read by
 * getTypeFromString and written by getStringFromType, the "index" or "index:argument" mask codes,
 * the icon names, and the GATHERING list of effect kinds. Level and mask codes are checked in both
 * directions, and the round trips cover every CellType index. Mask codes that name no kind are
 * checked by their failure text.
 */
#include "app/Com.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FailureText.h"

namespace {

// Pins each constant to its value so any change shows up here; TIMER is the only non-integer and
// is compared as a double.
TEST(Com, Constants_HoldTheGameValues)
{
    EXPECT_EQ(Com::GL_MODE, 40);
    EXPECT_EQ(Com::WEIRD_MODE, 55);
    EXPECT_EQ(Com::IRON_MODE, 20);
    EXPECT_EQ(Com::TUTORIAL, 20);
    EXPECT_EQ(Com::SHOW_MESSAGE, 6);
    EXPECT_EQ(Com::REQUIRED_FIRE, 300);
    EXPECT_EQ(Com::LEVELS, 50);
    EXPECT_DOUBLE_EQ(Com::TIMER, 1.1);
    EXPECT_EQ(Com::EASY, 0);
    EXPECT_EQ(Com::MEDIUM, 1);
    EXPECT_EQ(Com::HARD, 2);
    EXPECT_EQ(Com::RAINBOW_COST, 50);
    EXPECT_EQ(Com::SHADOW_COST, 51);
    EXPECT_EQ(Com::SMALL_MAP, 10);
    EXPECT_EQ(Com::RAINBOW_LIMIT, 2);
}

TEST(Com, GetTypeFromString_ReadsCellCodes)
{
    struct Case
    {
        std::string code;
        std::optional<CellType> expected;
    };
    // Codes are matched exactly, with no trimming or case folding. A known two-letter code gives
    // its kind, and "TT" followed by anything gives a teleport numbered from the rest. Any other
    // text that is not blank becomes a COLOR holding the whole string, and only blank text gives
    // nullopt. For example, "TT0x1A" reads as 26 through its hex prefix, "TTa" as 0, and "TT -3"
    // as -3 despite the space.
    const std::vector<Case> cases = {
        {"NN", CellType::NEUTRAL()},
        {"SS", CellType::START()},
        {"BB", CellType::BROKEN()},
        {"WW", CellType::WEIRD()},
        {"BT", CellType::BACKTOSTART()},
        {"IR", CellType::IRON()},
        {"XX", CellType::RAINBOW()},
        {"RO", CellType::ROTATE()},
        {"EJ", CellType::EJECT()},
        {"MT", CellType::MADTELEPORT()},
        {"AU", CellType::AUTO()},
        {"MM", CellType::MEAN()},
        {"PP", CellType::PAUSE()},
        {"AZ", CellType::SHADOW()},
        {"TT", CellType::TELEPORT(0)},
        {"TTa", CellType::TELEPORT(0)},
        {"TT0x1A", CellType::TELEPORT(26)},
        {"TT12", CellType::TELEPORT(12)},
        {"TT -3", CellType::TELEPORT(-3)},
        {" NN", CellType::COLOR(" NN")},
        {"NN ", CellType::COLOR("NN ")},
        {"nn", CellType::COLOR("nn")},
        {"QQ", CellType::COLOR("QQ")},
        {"red", CellType::COLOR("red")},
        {"T", CellType::COLOR("T")},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {"\t\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Com::getTypeFromString(c.code), c.expected) << '"' << c.code << '"';
    }
}

TEST(Com, GetStringFromType_IsReadBackAsTheSameKind)
{
    struct Case
    {
        CellType kind;
        std::string code;
    };
    // Each kind writes one code that reads back as an equal value. Teleport puts its number
    // straight after "TT", so TELEPORT(-3) becomes "TT-3".
    const std::vector<Case> cases = {
        {CellType::START(), "SS"},      {CellType::NEUTRAL(), "NN"},      {CellType::COLOR("red"), "red"},
        {CellType::TELEPORT(0), "TT0"}, {CellType::TELEPORT(12), "TT12"}, {CellType::TELEPORT(-3), "TT-3"},
        {CellType::BROKEN(), "BB"},     {CellType::WEIRD(), "WW"},        {CellType::BACKTOSTART(), "BT"},
        {CellType::IRON(), "IR"},       {CellType::RAINBOW(), "XX"},      {CellType::EJECT(), "EJ"},
        {CellType::ROTATE(), "RO"},     {CellType::SHADOW(), "AZ"},       {CellType::MADTELEPORT(), "MT"},
        {CellType::AUTO(), "AU"},       {CellType::MEAN(), "MM"},         {CellType::PAUSE(), "PP"},
    };
    std::vector<bool> covered(CellType::COUNT, false);
    for (const Case& c : cases) {
        EXPECT_EQ(Com::getStringFromType(c.kind), c.code) << c.kind.toString();
        EXPECT_EQ(Com::getTypeFromString(c.code), c.kind) << c.code;
        covered[static_cast<std::size_t>(c.kind.index())] = true;
    }
    // `covered` marks distinct indexes, so the table above must reach all COUNT kinds for this to
    // hold.
    EXPECT_EQ(std::count(covered.begin(), covered.end(), true), CellType::COUNT);
}

// The mask code is the decimal index, followed by a colon and the argument for COLOR and TELEPORT;
// for example, TELEPORT(4) becomes "3:4".
TEST(Com, MaskToString_WritesIndexAndArgument)
{
    EXPECT_EQ(Com::maskToString(CellType::START()), "0");
    EXPECT_EQ(Com::maskToString(CellType::PAUSE()), "15");
    EXPECT_EQ(Com::maskToString(CellType::MEAN()), "14");
    EXPECT_EQ(Com::maskToString(CellType::COLOR("red")), "2:red");
    EXPECT_EQ(Com::maskToString(CellType::TELEPORT(4)), "3:4");
}

// The shared kinds are built from their own codes, then each kind, including an empty colour and a
// negative teleport, must survive writing and reading back.
TEST(Com, MaskCodes_RoundTripEveryKind)
{
    std::vector<CellType> kinds = {CellType::COLOR("red"), CellType::COLOR(""), CellType::TELEPORT(0),
                                   CellType::TELEPORT(-12)};
    for (const char* code : {"0", "1", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}) {
        kinds.push_back(Com::maskFromString(code));
    }
    for (const CellType& kind : kinds) {
        EXPECT_EQ(Com::maskFromString(Com::maskToString(kind)), kind) << kind.toString();
    }
}

TEST(Com, MaskFromString_ReadsCodes)
{
    struct Case
    {
        std::string code;
        CellType expected;
    };
    // Reading is lenient. Text with no number, such as "abc" or "", gives index 0, which is START,
    // and "2:a:b" gives COLOR(a). " 7" and "0x0F" read as 7 and 15, so a leading space and a hex
    // prefix are accepted.
    const std::vector<Case> cases = {
        {"2:red", CellType::COLOR("red")}, {"3:0", CellType::TELEPORT(0)},  {"3:7", CellType::TELEPORT(7)},
        {"14", CellType::MEAN()},          {"abc", CellType::START()},      {"", CellType::START()},
        {"2:", CellType::COLOR("")},       {"2:a:b", CellType::COLOR("a")}, {" 7", CellType::IRON()},
        {"0x0F", CellType::PAUSE()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Com::maskFromString(c.code), c.expected) << '"' << c.code << '"';
    }
}

TEST(Com, MaskFromString_RefusesCodesThatNameNoKind)
{
    struct Case
    {
        std::string code;
        std::string message;
    };
    // The text after the colon is passed on as the argument, so its presence must suit the index.
    // "2" lacks one, "14:x" has one too many, and ":x" is index 0 with an argument. "-1:x" shows
    // that the index is checked before the argument count.
    const std::vector<Case> cases = {
        {"2", "Invalid Arg Count"},
        {"3", "Invalid Arg Count"},
        {"14:x", "Invalid Arg Count"},
        {":x", "Invalid Arg Count"},
        {"16", "16 is not a valid enum constructor index"},
        {"-1:x", "-1 is not a valid enum constructor index"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf([&] { (void)Com::maskFromString(c.code); }), c.message) << '"' << c.code << '"';
    }
}

// A colour's icon is its colour name, and every other kind, teleport included, uses its name in
// lower case.
TEST(Com, GetTypeIcon_IsLowerCaseNameOrColour)
{
    EXPECT_EQ(Com::getTypeIcon(CellType::COLOR("blue")), "blue");
    EXPECT_EQ(Com::getTypeIcon(CellType::TELEPORT(3)), "teleport");
    const std::vector<std::string> icons = {"start",       "neutral", "broken", "weird",  "backtostart",
                                            "iron",        "rainbow", "eject",  "rotate", "shadow",
                                            "madteleport", "auto",    "mean",   "pause"};
    const std::vector<const CellType*> kinds = {&CellType::START(),   &CellType::NEUTRAL(),     &CellType::BROKEN(),
                                                &CellType::WEIRD(),   &CellType::BACKTOSTART(), &CellType::IRON(),
                                                &CellType::RAINBOW(), &CellType::EJECT(),       &CellType::ROTATE(),
                                                &CellType::SHADOW(),  &CellType::MADTELEPORT(), &CellType::AUTO(),
                                                &CellType::MEAN(),    &CellType::PAUSE()};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(Com::getTypeIcon(*kinds[i]), icons[i]);
    }
}

// GATHERING yields these seven kinds in this order. gatherEFFECT is true for each of them and
// false for the sampled others, including both argument kinds.
TEST(Com, Gathering_ListsTheEffectKindsInOrder)
{
    const auto& gathering = Com::GATHERING();
    const std::vector<CellType> expected = {CellType::AUTO(),   CellType::BROKEN(), CellType::WEIRD(), CellType::IRON(),
                                            CellType::ROTATE(), CellType::EJECT(),  CellType::PAUSE()};
    EXPECT_EQ(std::vector<CellType>(gathering.begin(), gathering.end()), expected);
    for (const CellType& kind : expected) {
        EXPECT_TRUE(Com::gatherEFFECT(kind)) << kind.toString();
    }
    for (const CellType& kind : {CellType::START(), CellType::NEUTRAL(), CellType::MEAN(), CellType::SHADOW(),
                                 CellType::COLOR("red"), CellType::TELEPORT(1)}) {
        EXPECT_FALSE(Com::gatherEFFECT(kind)) << kind.toString();
    }
}

}  // namespace
