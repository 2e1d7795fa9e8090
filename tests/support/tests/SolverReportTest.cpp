/*
 * Tests SolverReport, which parses a text report of solved levels and answers lookups by
 * catalogue, level label and difficulty. The inline report is parsed and checked for level order,
 * label splitting, keys and step counts. Lookups the report cannot answer must throw
 * std::runtime_error. Malformed texts must be rejected with the offending line number in the
 * message. The report returned by shipped() must give a winning play for every quest level and
 * both labyrinths.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/SolverReport.h"

namespace {

// The report's shapes: a quest level, an unsolved difficulty, a slow near-best play, a bonus labyrinth.
constexpr const char* REPORT = R"(== chapters.chap ==
1/1: 3 cells, 1 pairs, 0 neutral, kinds -
  easy    4 steps, total 4.8 s
    keys L A R R A L A
  medium  4 steps, total 4.8 s
    keys L A R R A L A
12/10: 22 cells, 3 pairs, 15 neutral, kinds TT MM
  easy    no win: the gathering never completes
  medium  18 steps, 4 masks, countdown 9.1 s of 9 s (slack 0.98), total 16.8 s (near-best), TOO SLOW: 0.1 s over
    keys D A U L
== rainbow.chap ==
1/0: 130 cells, 7 pairs, 91 neutral, kinds MT IR
  play    31 steps, total 18.0 s
    keys L D A
)";

TEST(SolverReportTest, ReadsEveryLevelAndDifficultyWithItsKeys)
{
    const SolverReport report = SolverReport::parse(REPORT);
    ASSERT_EQ(report.levels().size(), 3U);
    // levels() keeps the order of the text across catalogues, so index 1 is the 12/10 line of
    // chapters.chap.
    const SolverReport::Level& late = report.levels()[1];
    EXPECT_EQ(late.catalogue, "chapters.chap");
    EXPECT_EQ(late.label, "12/10");
    // The label text stays whole while its two halves are also read as the numbers 12 and 10.
    EXPECT_EQ(late.chapter, 12);
    EXPECT_EQ(late.level, 10);
    ASSERT_EQ(late.plays.size(), 2U);
    EXPECT_EQ(late.plays[0].mode, "easy");
    // A difficulty reported as no win still yields a play entry, only without keys.
    EXPECT_FALSE(late.plays[0].keys.has_value());
    EXPECT_EQ(late.plays[1].mode, "medium");
    // Key letters written with spaces between them are stored run together.
    EXPECT_EQ(late.plays[1].keys, "DAUL");
    // The step count comes from "18 steps" even though masks, countdown and timing follow on the
    // same line.
    EXPECT_EQ(late.plays[1].steps, 18);

    EXPECT_EQ(report.keys("chapters.chap", "1/1", "easy"), "LARRALA");
    EXPECT_EQ(report.keys("rainbow.chap", "1/0", "play"), "LDA");
    EXPECT_EQ(report.play("rainbow.chap", "1/0", "play").steps, 31);
    // levelsOf filters by catalogue, and an unknown catalogue gives an empty list rather than
    // throwing.
    EXPECT_EQ(report.levelsOf("chapters.chap").size(), 2U);
    EXPECT_TRUE(report.levelsOf("shadow.chap").empty());
}

TEST(SolverReportTest, AskingForKeysTheReportLacksThrows)
{
    const SolverReport report = SolverReport::parse(REPORT);
    EXPECT_THROW(report.keys("chapters.chap", "12/10", "easy"), std::runtime_error);  // no win
    EXPECT_THROW(report.keys("chapters.chap", "1/2", "easy"), std::runtime_error);    // no such level
    EXPECT_THROW(report.keys("rainbow.chap", "1/0", "medium"), std::runtime_error);   // no such mode
    EXPECT_THROW(report.keys("shadow.chap", "1/1", "easy"), std::runtime_error);      // level of another catalogue
}

TEST(SolverReportTest, MalformedReportsNameTheirLine)
{
    struct Case
    {
        const char* text;
        const char* line;
    };
    // Texts with "1/1: x" fail only at later lines, so the text after a label's colon is not
    // checked here; the sixth case also shows that "easy  1" without "steps" is accepted.
    const Case cases[] = {
        {"1/1: 3 cells\n", "line 1"},                                             // level before any catalogue
        {"== a.chap ==\n  easy    4 steps\n", "line 2"},                          // difficulty before any level
        {"== a.chap ==\n1/1: 3 cells\n    keys L A\n", "line 3"},                 // keys outside a difficulty
        {"== a.chap ==\n1/1: x\n  easy  1 step\n    keys L X A\n", "line 4"},     // unknown letter
        {"== a.chap ==\n1/1: x\n  easy  1 step\n    keys LA\n", "line 4"},        // letters run together
        {"== a.chap ==\n1/1: x\n  easy  1\n    keys L\n    keys A\n", "line 5"},  // two keys lines
        {"== a.chap ==\none/1: x\n", "line 2"},                                   // label not chapter/level
        {"== a.chap\n", "line 1"},                                                // heading left open
        {"== a.chap ==\n1/1: x\n  easy  many steps\n", "line 3"},                 // step count not a number
    };
    for (const Case& c : cases) {
        try {
            SolverReport::parse(c.text);
            // Reaching this line means parse accepted the text.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& failure) {
            // Only the "line N" part of the message is checked, so the rest of the wording may
            // change.
            EXPECT_NE(std::string(failure.what()).find(c.line), std::string::npos) << failure.what();
        }
    }
}

// The whole-game tests play every quest level on both difficulties and both labyrinths from this report.
TEST(SolverReportTest, ShippedReportWinsEveryLevel)
{
    const SolverReport report = SolverReport::shipped();
    const std::vector<SolverReport::Level> quest = report.levelsOf("chapters.chap");
    // The quest catalogue must hold exactly 50 levels in the shipped report.
    EXPECT_EQ(quest.size(), 50U);
    for (const SolverReport::Level& level : quest)
        for (const char* mode : {"easy", "medium"})
            EXPECT_GT(report.play("chapters.chap", level.label, mode).steps, 0) << level.label << " " << mode;
    EXPECT_GT(report.play("rainbow.chap", "1/0", "play").steps, 0);
    EXPECT_GT(report.play("shadow.chap", "1/0", "play").steps, 0);
}

}  // namespace
