/*
 * Checks that levelLabelKey joins a prefix with the word for Com::EASY, MEDIUM or HARD, and ends
 * in "null" for any other level.
 */
#include <gtest/gtest.h>

#include "app/Com.h"
#include "screens/AppStateTitle.h"

namespace {

TEST(LevelLabelTest, LevelLabelKey_Table)
{
    const struct
    {
        const char* prefix;
        std::int32_t level;
        const char* key;
    } cases[] = {
        {"difficulty_", Com::EASY, "difficulty_easy"},
        {"difficulty_", Com::MEDIUM, "difficulty_medium"},
        {"difficulty_", Com::HARD, "difficulty_hard"},
        {"difficulty_", 3, "difficulty_null"},
        {"difficulty_", -1, "difficulty_null"},
        {"visual_mode_help_", Com::HARD, "visual_mode_help_hard"},
        {"visual_mode_help_", Com::EASY, "visual_mode_help_easy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(levelLabelKey(c.prefix, c.level), c.key) << c.level;
    // levelWord has no word for 7 either, just as 3 and -1 get the "null" keys above.
    EXPECT_FALSE(levelWord(7).has_value());
}

}  // namespace
