/*
 * Table tests for three chapter helpers. keyBefore orders optional keys ascending with absent keys
 * last. levelTextKey joins a kind, a chapter key and a level key with slashes, writing an absent
 * chapter key as null. cellCode writes a cell by its type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/Chapter.h"

namespace {

TEST(ChapterRules, KeyBefore_AscendingWithKeylessLast)
{
    using Key = std::optional<std::int32_t>;
    struct Case
    {
        Key a, b;
        bool before;
    };
    // The ordering is strict: equal keys and two absent keys both give false, so neither comes
    // before the other.
    const std::vector<Case> cases = {
        {1, 2, true},
        {2, 1, false},
        {2, 2, false},
        {-1, 0, true},
        {5, std::nullopt, true},
        {std::nullopt, 5, false},
        {std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyBefore(c.a, c.b), c.before) << testing::PrintToString(c.a) << " " << testing::PrintToString(c.b);
    }
}

TEST(ChapterRules, LevelTextKey_Table)
{
    EXPECT_EQ(levelTextKey("intro", 1, 3), "intro/1/3");
    EXPECT_EQ(levelTextKey("outro", 11, -1), "outro/11/-1");
    EXPECT_EQ(levelTextKey("intro", std::nullopt, 0), "intro/null/0");
}

TEST(ChapterRules, CellCode_ByKind)
{
    struct Case
    {
        CellType type;
        const char* pic;
        const char* code;
    };
    // The pic is ignored where the type decides: a neutral cell with an empty pic writes NN, a
    // mean cell with pic NN writes MM, and teleport 12 writes TT12.
    const std::vector<Case> cases = {
        {CellType::START(), "SS", "SS"},        {CellType::NEUTRAL(), "", "NN"},
        {CellType::MEAN(), "NN", "MM"},         {CellType::SHADOW(), "AZ", "AZ"},
        {CellType::COLOR("red"), "red", "red"}, {CellType::TELEPORT(12), "TT0x0C", "TT12"},
    };
    for (const Case& c : cases) {
        // A cell whose kind the playing screen changed is written by its kind, not its code.
        const Cell cell{.pic = c.pic, .type = c.type};
        EXPECT_EQ(cellCode(&cell), c.code) << c.type.toString();
    }
}

}  // namespace
