/*
 * Checks three things: how a level text is split into rows of cell pieces, the width check over
 * those rows, and the line-feed count. levelStringRows splits on line feeds and drops lines that
 * hold only blanks. It then splits each kept line on dashes without trimming, so indentation,
 * carriage returns and empty holes all survive as pieces. checkRowWidths throws pf::Failure naming
 * the first row whose piece count differs from the first row's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Map.h"
#include "platform/sys/Failure.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct RowsCase
{
    const char* name;
    std::string text;
    Rows rows;
};

class LevelStringRows : public testing::TestWithParam<RowsCase>
{};

TEST_P(LevelStringRows, SplitsLinesAndPlaces)
{
    EXPECT_EQ(levelStringRows(GetParam().text), GetParam().rows);
}

// A line is skipped only when it holds nothing but blanks, so " - " is kept as a row of two blank
// pieces.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelStringRows,
    testing::Values(RowsCase{"Empty", "", {}}, RowsCase{"OneRow", "SS-NN", {{"SS", "NN"}}},
                    RowsCase{"TrailingLineFeed", "SS-NN\n", {{"SS", "NN"}}}, RowsCase{"OnlyLineFeeds", "\n\n\n", {}},
                    RowsCase{
                        "IndentedInsideElement", "\n    SS-NN\n    NN-red\n  ", {{"    SS", "NN"}, {"    NN", "red"}}},
                    RowsCase{"CrLfKeptInPieces", "SS-NN\r\nNN-SS\r\n", {{"SS", "NN\r"}, {"NN", "SS\r"}}},
                    RowsCase{"BlankLineSkipped", "SS\n \t \nNN", {{"SS"}, {"NN"}}},
                    RowsCase{"DashesAndBlanksAreARow", " - ", {{" ", " "}}},
                    RowsCase{"HoleInTheMiddle", "SS--NN", {{"SS", "", "NN"}}},
                    RowsCase{"TrailingDashAddsAHole", "SS-", {{"SS", ""}}}),
    [](const testing::TestParamInfo<RowsCase>& c) { return std::string(c.param.name); });

struct WidthCase
{
    const char* name;
    std::string text;
    std::string message;
};

class LevelStringWidth : public testing::TestWithParam<WidthCase>
{};

TEST_P(LevelStringWidth, RowOfWrongWidth_ReportsCounts)
{
    try {
        checkRowWidths(levelStringRows(GetParam().text));
        FAIL() << "no failure";
    } catch (const pf::Failure& failure) {
        EXPECT_EQ(failure.text(), GetParam().message);
    }
}

// The message gives the bad row's piece count padded to two places, its pieces in brackets exactly
// as written, and the first row's count as need.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelStringWidth,
    testing::Values(
        WidthCase{"Narrower", "SS-NN-red\nSS-NN", "wrong number of cells ( 2):[SS,NN] (need=3)"},
        WidthCase{"Wider", "SS\nNN-red", "wrong number of cells ( 2):[NN,red] (need=1)"},
        WidthCase{"UntrimmedPiecesShown", "SS-NN\r\n red \r\n", "wrong number of cells ( 1):[ red \r] (need=2)"},
        WidthCase{"FirstBadRowReported", "SS-NN\nNN-NN\nA\nB-C-D", "wrong number of cells ( 1):[A] (need=2)"}),
    [](const testing::TestParamInfo<WidthCase>& c) { return std::string(c.param.name); });

TEST(LevelStringWidth, EqualRows_Pass)
{
    EXPECT_NO_THROW(checkRowWidths(levelStringRows("SS--NN\n - - \n\nred-red-NN\n")));
}

TEST(LevelString, LineFeedCount_CountsSkippedLines)
{
    // lineFeedCount counts every line feed, including those of lines the row split skips, so
    // "SS\n\nNN\n" gives three.
    EXPECT_EQ(lineFeedCount(""), 0);
    EXPECT_EQ(lineFeedCount("SS"), 0);
    EXPECT_EQ(lineFeedCount("SS\n\nNN\n"), 3);
}

}  // namespace
