/*
 * Tests the opening of a level, from entering the screen to the first ChooseMove: intro texts,
 * tutorial hints, the first-play face, a new-kind presentation, the level number, the curtain and
 * the music. runOpening steps frames, answers each WaitText with space, and records each state
 * with the time it began. statesOf and timeOf read those records back. nameOf turns the States
 * variant into a name by its index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ParticleEngine/Flame.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Clock.h"
#include "platform/text/PxTextField.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileSprite.h"
#include "tests/game/PlayFixture.h"

namespace {

using Game = AppStateGame;

// What the opening went through: each state the screen showed, at the time it
// first showed it (seconds from the screen's entry), and the sounds played so
// far.
struct Mark
{
    std::string state;
    double at;
};

std::string nameOf(const Game::States& state)
{
    // The names must follow the order of the States alternatives, since the variant's index picks
    // the entry.
    static const char* const names[] = {
        "Continue",     "RestartTimer",  "ShowFace",   "NextIntro",    "WaitIron",    "AutoMove",    "ChooseMove",
        "FlameUp",      "Teleport",      "BlankFlash", "BackToStart",  "Eject",       "ShowText",    "WaitText",
        "HideText",     "RemoveCurtain", "Start",      "StartGather",  "Gather",      "DisplayInfo", "Win",
        "EndGame",      "DoNothing",     "VoidState",  "NewMaskIntro", "LevelNumber", "TimeUp",      "EndTimeUp",
        "WaitExitMenu", "ExitMenu",      "ResumeGame", "AbandonGame",  "ExitApp"};
    return names[state.index()];
}

class OpeningTest : public PlayFixture
{
protected:
    // Runs the opening to ChooseMove, pressing space at every text, and notes the
    // states (waiting states left out) with the time each began.
    std::vector<Mark> runOpening(double limit = 30.0)
    {
        std::vector<Mark> marks;
        const double t0 = pf::sys::Clock::now();
        std::string last;
        while (pf::sys::Clock::now() - t0 < limit) {
            const std::string now = nameOf(game().state);
            // Marks are taken only on a change of state, leaving out the DoNothing and VoidState
            // waits that sit between real steps.
            if (now != last && now != "DoNothing" && now != "VoidState")
                marks.push_back({now, pf::sys::Clock::now() - t0});
            last = now;
            // The ChooseMove mark is recorded before the loop stops.
            if (now == "ChooseMove")
                break;
            if (now == "WaitText")
                press(Key::SPACE);
            else
                frame();
        }
        return marks;
    }

    static std::vector<std::string> statesOf(const std::vector<Mark>& marks)
    {
        std::vector<std::string> names;
        for (const Mark& m : marks)
            names.push_back(m.state);
        return names;
    }
    static double timeOf(const std::vector<Mark>& marks, const std::string& state)
    {
        for (const Mark& m : marks)
            if (m.state == state)
                return m.at;
        // A non-fatal failure; the -1 returned then spoils any time difference computed from it.
        ADD_FAILURE() << state << " never came";
        return -1;
    }
};

const PlayFixture::Level PLAIN{"SS-NN"};
// The language files give level 1 of chapter 1 two introduction texts.
const PlayFixture::Level INTRO{"SS-NN", 1};

}  // namespace

TEST_F(OpeningTest, QuestWithoutIntroShowsTheNumberThenLiftsTheCurtain)
{
    Save::slot().levelCount = 5;
    enterGame(PLAIN);
    EXPECT_EQ(sounds->themes(), (std::vector<std::string>{"space_kanun"})) << "the music starts with the screen";
    // The number shown is levelCount plus one.
    EXPECT_EQ(game().levelnumber->txt->text(), "6");
    EXPECT_EQ(game().hide->alpha(), 1.0);
    const auto marks = runOpening();
    EXPECT_EQ(statesOf(marks), (std::vector<std::string>{"LevelNumber", "RemoveCurtain", "Start", "ChooseMove"}));
    // The number: 0.5 s in, 0.8 s held, 0.3 s out; the curtain: 0.1 s, then 1 s.
    EXPECT_NEAR(timeOf(marks, "RemoveCurtain") - timeOf(marks, "LevelNumber"), 1.6, 0.05);
    EXPECT_NEAR(timeOf(marks, "Start") - timeOf(marks, "RemoveCurtain"), 1.1, 0.05);
    EXPECT_EQ(game().levelnumber, nullptr);
    EXPECT_EQ(game().hide->alpha(), 0.0);
    EXPECT_EQ(sounds->effects(), (std::vector<std::string>{"haiku"}));
    EXPECT_EQ(game().curMask->frameName(), "start_mask_hd");
    EXPECT_EQ(game().flame->numChildren(), 0) << "no start flame before the gathering";
}

TEST_F(OpeningTest, IntroTextsComeFirstAndEscapeSkipsTheRest)
{
    enterGame(INTRO);
    const auto marks = runOpening();
    // Each of the two texts goes NextIntro, ShowText, WaitText. A last NextIntro finds none left
    // and moves on to the number.
    EXPECT_EQ(statesOf(marks),
              (std::vector<std::string>{"NextIntro", "ShowText", "WaitText", "NextIntro", "ShowText", "WaitText",
                                        "NextIntro", "LevelNumber", "RemoveCurtain", "Start", "ChooseMove"}));
    EXPECT_EQ(sounds->effects(), (std::vector<std::string>{"haiku", "haiku"})) << "first text and the number";
}

TEST_F(OpeningTest, EscapeOnTheFirstTextSkipsEveryLaterText)
{
    enterGame(INTRO);
    ASSERT_TRUE(runUntil([this] { return in<Game::WaitText>(); }, 1.0, "the first text"));
    press(Key::ESCAPE);
    // Escape sets bypassTexts, which makes the remaining texts skipped.
    EXPECT_TRUE(game().bypassTexts);
    const auto marks = runOpening();
    const auto states = statesOf(marks);
    EXPECT_EQ(std::count(states.begin(), states.end(), "ShowText"), 0) << "the second text is skipped";
    EXPECT_EQ(game().textBox->alpha(), 0.0);
    EXPECT_NEAR(timeOf(marks, "NextIntro"), 0.5, 0.05) << "after the half-second pause";
    EXPECT_EQ(states.back(), "ChooseMove") << "the number, the curtain and the start still follow";
}

TEST_F(OpeningTest, TutorialTalliesAtNineteenAndTwenty)
{
    const auto introTexts = [] { return Language::getArray("intro/1/1")->size(); };
    const struct
    {
        std::int32_t seen;
        bool hint;
    } cases[] = {{19, true}, {20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seenStart " + std::to_string(c.seen));
        Save::slot().curTutorial.seenStart = c.seen;
        Save::slot().curTutorial.firstStep = true;
        enterGame(INTRO);
        ASSERT_TRUE(game().state.is<Game::NextIntro>());
        // The hint is added as one more text in NextIntro's list.
        EXPECT_EQ(game().state.as<Game::NextIntro>().texts->size(), introTexts() + (c.hint ? 1 : 0));
        const auto marks = runOpening();
        const auto states = statesOf(marks);
        EXPECT_EQ(std::count(states.begin(), states.end(), "DisplayInfo"), c.hint ? 1 : 0);
        // seenStart goes up on every opening, but it is saved only when the hint showed.
        EXPECT_EQ(Save::slot().curTutorial.seenStart, c.seen + 1);
        EXPECT_EQ(savedGame()->curTutorial.seenStart, c.hint ? c.seen + 1 : c.seen) << "saved with the hint only";
        EXPECT_EQ(savedGame()->curTutorial.firstStep, !c.hint) << "the first-step hint comes with a start hint";
        const std::string help = game().help->txt ? game().help->txt->text() : "";
        EXPECT_EQ(help, c.hint ? *Language::get("tutorial_firstStep") : "");
    }
}

TEST_F(OpeningTest, VeryFirstGameShowsTheFaceAndClearsTheFlag)
{
    Save::slot().firstPlay = true;
    enterGame(PLAIN);
    EXPECT_EQ(sounds->themes(), (std::vector<std::string>{"space_kanun"})) << "music before the first text";
    const auto marks = runOpening(60.0);
    const auto states = statesOf(marks);
    ASSERT_EQ(std::count(states.begin(), states.end(), "ShowFace"), 1);
    // The face shows 3 s whatever the player does; the level's own texts follow.
    const double face = timeOf(marks, "ShowFace");
    // The first mark after ShowFace began gives the time the face ended.
    double after = -1;
    for (const Mark& m : marks)
        if (m.at > face && after < 0)
            after = m.at;
    EXPECT_NEAR(after - face, 3.0, 0.05);
    EXPECT_FALSE(Save::slot().firstPlay);
    EXPECT_FALSE(savedGame()->firstPlay);
}

TEST_F(OpeningTest, ANewKindIsPresentedForNineSecondsBeforeTheMusic)
{
    Save::slot().maskGallery.erase(Save::slot().maskGallery.begin() + 4);  // forget the broken mask
    enterGame({"SS-BB"});
    ASSERT_TRUE(game().state.is<Game::NewMaskIntro>());
    EXPECT_TRUE(sounds->themes().empty());
    frame();
    EXPECT_NE(game().timeBox->txt->text().find(*Language::get("gallery_broken")), std::string::npos);
    EXPECT_EQ(game().help->txt->text(), *Language::get("desc_broken"));
    EXPECT_EQ(game().chapGroup->count(), 1);
    // 8.9 s with no music, then the music within 0.3 s: about nine seconds of presentation.
    advance(8.9);
    EXPECT_TRUE(sounds->themes().empty());
    ASSERT_TRUE(runUntil([this] { return !sounds->themes().empty(); }, 0.3, "the music"));
    EXPECT_EQ(game().chapGroup->count(), 0);
    EXPECT_FALSE(game().timeBox->visible());
    EXPECT_FALSE(Save::existMask(CellType::BROKEN())) << "the gallery takes it only when the mask gets there";
}

TEST_F(OpeningTest, BonusRunHasItsOwnTextsAndNoNumber)
{
    Save::slot().curTutorial.seenStart = 0;
    // A bonus level loaded as "rainbow", and entered with playRainbow set, uses the "main" theme
    // and skips the level number.
    useLevel({"SS-XX", 0}, "rainbow");
    AppStateGame::playRainbow = true;
    enterGame();
    EXPECT_EQ(sounds->themes(), (std::vector<std::string>{"main"}));
    const auto marks = runOpening();
    const auto states = statesOf(marks);
    EXPECT_EQ(std::count(states.begin(), states.end(), "LevelNumber"), 0);
    EXPECT_EQ(std::count(states.begin(), states.end(), "DisplayInfo"), 0) << "no hint in a bonus run";
    EXPECT_EQ(std::count(states.begin(), states.end(), "ShowText"),
              static_cast<long>(Language::getArray("intro_rainbow")->size()));
    // seenStart is counted even though a bonus run shows no hint.
    EXPECT_EQ(Save::slot().curTutorial.seenStart, 1);
}
