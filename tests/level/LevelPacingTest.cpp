// The pace of the shipped levels, on the solver's figures for the default difficulty. Slack is the
// countdown over the seconds a perfect play spends under it. A new player gets room while learning,
// the room then narrows steadily, each chapter closes on its hardest level, and the labyrinths are
// worth their walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "SolveReport.h"
#include "platform/sys/Files.h"

namespace {

using levelsolve::LevelFigures;
using levelsolve::SolveReport;

// The first timed levels, where a player meets the countdown, give this much slack at least.
constexpr std::size_t BEGINNER_LEVELS = 5;
constexpr double BEGINNER_SLACK = 2.5;
// On the very first ones a player new to the countdown also reads the screen and waits out the
// slides and the found-all curtain: seconds over a perfect play, played by hand in the real game.
constexpr std::size_t FIRST_COUNTDOWNS = 3;
constexpr double FIRST_SPARE_SECONDS = 6.0;
// After them the slack follows a straight fall from FALL_FROM to FALL_TO over the rest of the
// quest, within SLACK_BAND either side (whole seconds leave gaps the band absorbs).
constexpr double FALL_FROM = 2.85;
constexpr double FALL_TO = 1.6;
constexpr double SLACK_BAND = 0.25;
constexpr std::int32_t LABYRINTH_STEPS = 32;

std::vector<LevelFigures> solved(const char* file, bool bonus)
{
    const std::string path = std::string(OM_SOURCE_DIR) + "/media/levels/" + file;
    return SolveReport::solveCatalogue(pf::sys::Files::readText(path), bonus);
}

const std::vector<LevelFigures>& quest()
{
    static const std::vector<LevelFigures> levels = solved("chapters.chap", false);
    return levels;
}

std::vector<const LevelFigures*> timedLevels()
{
    std::vector<const LevelFigures*> timed;
    for (const LevelFigures& level : quest())
        if (level.medium.counted)
            timed.push_back(&level);
    return timed;
}

// Harder means more masks to collect, then a longer perfect countdown, then more steps.
std::tuple<std::int32_t, std::int32_t, std::int32_t> hardness(const LevelFigures& level)
{
    return {level.medium.masks, level.medium.countdownFrames, level.medium.steps};
}

std::string chapterOf(const LevelFigures& level)
{
    return level.label.substr(0, level.label.find('/'));
}

TEST(LevelPacing, TheFirstCountdownsLeaveABeginnerRoom)
{
    const std::vector<const LevelFigures*> timed = timedLevels();
    ASSERT_GT(timed.size(), BEGINNER_LEVELS);
    for (std::size_t at = 0; at < BEGINNER_LEVELS; ++at)
        EXPECT_GE(timed[at]->medium.margin(), BEGINNER_SLACK) << timed[at]->label;
}

TEST(LevelPacing, TheFirstCountdownsLeaveSecondsToLearnIn)
{
    const std::vector<const LevelFigures*> timed = timedLevels();
    ASSERT_GT(timed.size(), FIRST_COUNTDOWNS);
    for (std::size_t at = 0; at < FIRST_COUNTDOWNS; ++at) {
        const auto& play = timed[at]->medium;
        EXPECT_GE(play.allowedSeconds - play.countdownSeconds(), FIRST_SPARE_SECONDS) << timed[at]->label;
    }
}

TEST(LevelPacing, TheBeginnersRoomNarrowsLevelByLevelIntoTheFall)
{
    const std::vector<const LevelFigures*> timed = timedLevels();
    ASSERT_GT(timed.size(), BEGINNER_LEVELS);
    for (std::size_t at = 1; at <= BEGINNER_LEVELS; ++at)
        EXPECT_LE(timed[at]->medium.margin(), timed[at - 1]->medium.margin()) << timed[at]->label;
}

TEST(LevelPacing, LaterCountdownsNarrowSteadilyToTheEnd)
{
    const std::vector<const LevelFigures*> timed = timedLevels();
    ASSERT_GT(timed.size(), BEGINNER_LEVELS + 1);
    // Positions in the quest's play order, untimed levels included: the fall is over the quest.
    std::map<const LevelFigures*, std::size_t> position;
    for (std::size_t at = 0; at < quest().size(); ++at)
        position[&quest()[at]] = at;
    const double first = static_cast<double>(position[timed[BEGINNER_LEVELS]]);
    const double last = static_cast<double>(position[timed.back()]);
    for (std::size_t at = BEGINNER_LEVELS; at < timed.size(); ++at) {
        const double along = (static_cast<double>(position[timed[at]]) - first) / (last - first);
        const double expected = FALL_FROM + (FALL_TO - FALL_FROM) * along;
        EXPECT_NEAR(timed[at]->medium.margin(), expected, SLACK_BAND) << timed[at]->label;
    }
}

TEST(LevelPacing, EachChapterEndsOnItsHardestLevel)
{
    std::map<std::string, std::vector<const LevelFigures*>> chapters;
    for (const LevelFigures& level : quest())
        chapters[chapterOf(level)].push_back(&level);
    ASSERT_GT(chapters.size(), 1U);
    for (const auto& [chapter, levels] : chapters) {
        const LevelFigures& finale = *levels.back();
        for (const LevelFigures* level : levels) {
            if (level != &finale) {
                EXPECT_LT(hardness(*level), hardness(finale))
                    << level->label << " is as hard as the finale " << finale.label;
            }
        }
    }
}

TEST(LevelPacing, BothLabyrinthsAreLongWalks)
{
    for (const char* file : {"rainbow.chap", "shadow.chap"}) {
        const std::vector<LevelFigures> labyrinth = solved(file, true);
        ASSERT_EQ(labyrinth.size(), 1U) << file;
        ASSERT_TRUE(labyrinth[0].medium.won) << file << ": " << labyrinth[0].medium.reason;
        EXPECT_GE(labyrinth[0].medium.steps, LABYRINTH_STEPS) << file;
    }
}

}  // namespace
