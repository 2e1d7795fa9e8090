/*
 * Tests the CellType value type. It has fourteen kinds without arguments, reached through shared
 * accessors, and COLOR and TELEPORT, built with an argument. The tests cover indexes, names, text
 * forms, equality, the argument readers and construction from an index plus string arguments.
 * Errors are checked by the exact failure text that failureOf returns.
 */
#include "app/CellType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FailureText.h"

namespace {

using Kind = CellType::Kind;

// One shared kind: the accessor that returns it, the Kind it must report and the name it must
// print.
struct SharedCase
{
    const CellType& (*get)();
    Kind kind;
    const char* name;
};

const std::vector<SharedCase> SHARED_KINDS = {
    {CellType::START, Kind::START, "START"},
    {CellType::NEUTRAL, Kind::NEUTRAL, "NEUTRAL"},
    {CellType::BROKEN, Kind::BROKEN, "BROKEN"},
    {CellType::WEIRD, Kind::WEIRD, "WEIRD"},
    {CellType::BACKTOSTART, Kind::BACKTOSTART, "BACKTOSTART"},
    {CellType::IRON, Kind::IRON, "IRON"},
    {CellType::RAINBOW, Kind::RAINBOW, "RAINBOW"},
    {CellType::EJECT, Kind::EJECT, "EJECT"},
    {CellType::ROTATE, Kind::ROTATE, "ROTATE"},
    {CellType::SHADOW, Kind::SHADOW, "SHADOW"},
    {CellType::MADTELEPORT, Kind::MADTELEPORT, "MADTELEPORT"},
    {CellType::AUTO, Kind::AUTO, "AUTO"},
    {CellType::MEAN, Kind::MEAN, "MEAN"},
    {CellType::PAUSE, Kind::PAUSE, "PAUSE"},
};

TEST(CellType, SharedKinds_HaveTheirIndexNameAndOneInstance)
{
    // Indexes 2 and 3 are skipped because they belong to COLOR and TELEPORT; with them, the
    // sixteen kinds fill 0 to 15.
    const std::vector<int> expectedIndex = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (std::size_t i = 0; i < SHARED_KINDS.size(); ++i) {
        const SharedCase& c = SHARED_KINDS[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.get().index(), expectedIndex[i]);
        EXPECT_EQ(c.get().kind(), c.kind);
        EXPECT_EQ(c.get().name(), c.name);
        EXPECT_EQ(c.get().toString(), c.name);
        // Two calls to the same accessor yield the same address, so each shared kind is a single
        // instance.
        EXPECT_EQ(&c.get(), &c.get());
    }
}

TEST(CellType, SharedKinds_EqualOnlyThemselves)
{
    for (const SharedCase& a : SHARED_KINDS) {
        for (const SharedCase& b : SHARED_KINDS) {
            // Every pair of shared kinds is compared: they are equal exactly when their Kind
            // matches, and none equals an argument kind.
            EXPECT_EQ(a.get() == b.get(), a.kind == b.kind) << a.name << " vs " << b.name;
        }
        EXPECT_NE(a.get(), CellType::COLOR(""));
        EXPECT_NE(a.get(), CellType::TELEPORT(0));
    }
}

// toString puts the argument in parentheses after the name, and a negative teleport number keeps
// its sign.
TEST(CellType, KindsWithArguments_CarryThemInTextForm)
{
    const CellType red = CellType::COLOR("red");
    EXPECT_EQ(red.index(), 2);
    EXPECT_EQ(red.name(), "COLOR");
    EXPECT_EQ(red.colorName(), "red");
    EXPECT_EQ(red.toString(), "COLOR(red)");

    const CellType three = CellType::TELEPORT(3);
    EXPECT_EQ(three.index(), 3);
    EXPECT_EQ(three.name(), "TELEPORT");
    EXPECT_EQ(three.teleportNumber(), 3);
    EXPECT_EQ(three.toString(), "TELEPORT(3)");
    EXPECT_EQ(CellType::TELEPORT(-7).toString(), "TELEPORT(-7)");
}

// operator== also compares the argument, while sameKind compares only the kind. So COLOR red and
// blue differ yet share a kind, and MADTELEPORT is not TELEPORT's kind.
TEST(CellType, KindsWithArguments_EqualByContentAndShareTheirKind)
{
    EXPECT_EQ(CellType::COLOR("red"), CellType::COLOR("red"));
    EXPECT_NE(CellType::COLOR("red"), CellType::COLOR("blue"));
    EXPECT_TRUE(CellType::COLOR("red").sameKind(CellType::COLOR("blue")));
    EXPECT_EQ(CellType::TELEPORT(4), CellType::TELEPORT(4));
    EXPECT_NE(CellType::TELEPORT(4), CellType::TELEPORT(5));
    EXPECT_TRUE(CellType::TELEPORT(4).sameKind(CellType::TELEPORT(5)));
    EXPECT_FALSE(CellType::TELEPORT(4).sameKind(CellType::MADTELEPORT()));
}

// Reading an argument a kind does not carry fails, and the text names both the requested argument
// and the actual kind.
TEST(CellType, ArgumentReaders_RefuseOtherKinds)
{
    EXPECT_EQ(failureOf([] { (void)CellType::START().colorName(); }), "No colour name on a START cell kind");
    EXPECT_EQ(failureOf([] { (void)CellType::COLOR("red").teleportNumber(); }),
              "No teleport number on a COLOR cell kind");
}

// Index 2 gets one colour name, index 3 one number, and the rest no arguments. A number that does
// not parse, such as "x", becomes TELEPORT(0).
TEST(CellType, FromIndex_MakesEveryKind)
{
    for (std::int32_t index = 0; index < CellType::COUNT; ++index) {
        std::vector<std::string> args;
        if (index == 2) {
            args = {"green"};
        } else if (index == 3) {
            args = {"12"};
        }
        const CellType type = CellType::fromIndex(index, args);
        EXPECT_EQ(type.index(), index);
    }
    EXPECT_EQ(CellType::fromIndex(2, std::vector<std::string>{"green"}), CellType::COLOR("green"));
    EXPECT_EQ(CellType::fromIndex(3, std::vector<std::string>{"12"}), CellType::TELEPORT(12));
    EXPECT_EQ(CellType::fromIndex(3, std::vector<std::string>{"x"}), CellType::TELEPORT(0));
    EXPECT_EQ(CellType::fromIndex(14, {}), CellType::MEAN());
}

// An index outside 0 to 15 is rejected by its value. Otherwise the argument count must be one for
// indexes 2 and 3 and zero for all others, so even an empty string counts as an argument.
TEST(CellType, FromIndex_RefusesBadIndexOrArgumentCount)
{
    struct Case
    {
        std::int32_t index;
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {16, {}, "16 is not a valid enum constructor index"},
        {-1, {}, "-1 is not a valid enum constructor index"},
        {2, {}, "Invalid Arg Count"},
        {3, {}, "Invalid Arg Count"},
        {2, {"a", "b"}, "Invalid Arg Count"},
        {0, {"x"}, "Invalid Arg Count"},
        {15, {""}, "Invalid Arg Count"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf([&] { (void)CellType::fromIndex(c.index, c.args); }), c.message) << c.index;
    }
}

}  // namespace
