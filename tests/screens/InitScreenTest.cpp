/*
 * Tests the loading screen: its first frames and curtain, ten loading steps run one per frame with
 * a pause between them, the title word spelled one letter per step, what the steps load, how
 * escape is handled at each stage, and the hand-over chosen from the stored settings. recordSteps
 * wraps every step function so it logs its index, the fake clock and the title shown before
 * running as before. Tests that loop over cases call TearDown and SetUp themselves so each case
 * starts from a fresh program and save.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ParticleEngine/ParticleSystem.h"
#include "app/App.h"
#include "app/AssetManager.h"
#include "app/Key.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "level/Chapter.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Clock.h"
#include "platform/text/PxTextField.h"
#include "screens/AppStateChooseLanguage.h"
#include "screens/AppStateInit.h"
#include "screens/AppStateTitle.h"
#include "tests/support/GameHarness.h"

namespace {

using States = AppStateInit::States;

class InitScreenTest : public GameHarness
{
protected:
    // A saved game as an earlier run left it.
    static void storeSettings(const std::function<void(SaveSettings&)>& change)
    {
        // The settings are written to storage, then the in-memory save state is reset, so the next
        // start begins from what was written.
        Save::reset();
        change(Save::slot().settings);
        Save::saveSettings();
        Save::resetState();
    }

    AppStateInit& loadingScreen()
    {
        AppStateInit* init = screen<AppStateInit>();
        EXPECT_NE(init, nullptr);
        return *init;
    }

    // The title is the text of the loading box's field.
    std::string title() { return loadingScreen().loading->txt->text(); }

    // Each step notes its index and the clock when it starts, then runs as it would.
    void recordSteps()
    {
        AppStateInit& init = loadingScreen();
        for (std::size_t i = 0; i < init.nextFunc.size(); ++i) {
            // Each wrapper keeps the original step by value as `real` and its own index `i`; this
            // must be done before the first step runs, hence right after startGame.
            init.nextFunc[i] = [this, i, real = init.nextFunc[i]] {
                stepsRun.push_back(static_cast<int>(i));
                stepClock.push_back(pf::sys::Clock::now());
                titleAtStep.push_back(title());
                real();
            };
        }
    }

    bool reached(States state) { return screen<AppStateInit>() != nullptr && loadingScreen().state == state; }

    std::vector<int> stepsRun;
    std::vector<double> stepClock;
    std::vector<std::string> titleAtStep;
};

// Before any step, two frames show only a space as the title.
TEST_F(InitScreenTest, Loading_TenStepsInOrder_OnePerFrameEachWithItsPause_SpellingTheTitle)
{
    startGame({.draw = false});
    recordSteps();
    frame();
    frame();
    EXPECT_EQ(title(), " ");
    ASSERT_TRUE(runUntil([&] { return App::loaded; }, 30.0, "the end of loading"));
    EXPECT_EQ(stepsRun, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A step's frame shows one more letter before the step runs.
    const std::string word = "Ombrelune";
    // Step i sees the first i+1 letters: step 0 sees "O", step 8 sees all nine letters of
    // "Ombrelune", and step 9 also sees the whole word because of the clamp.
    for (std::size_t i = 0; i < titleAtStep.size(); ++i)
        EXPECT_EQ(titleAtStep[i], word.substr(0, std::min(i + 1, word.size()))) << "step " << i;
    // One frame per step, and the pause of the frame before.
    for (std::size_t i = 1; i < stepClock.size(); ++i)
        EXPECT_NEAR(stepClock[i] - stepClock[i - 1], AppStateInit::STEP_SLEEP + 1.0 / 62.0, 1e-6) << i;
    EXPECT_EQ(title(), word);

    // What the steps loaded.
    for (const char* asset : {"media/gfx/ui/title.png", "media/gfx/sprites/sd/sd.xml", "media/gfx/sprites/hd/hd.xml",
                              "media/levels/chapters.chap", "media/particles/plist/system.part"})
        EXPECT_TRUE(AssetManager::exists(asset)) << asset;
    EXPECT_GT(ParticleSystem::size(), 0u);
    EXPECT_EQ(Sound::currentMusicVolume, Save::slot().settings.vol_music);
    EXPECT_EQ(Sound::currentSoundVolume, Save::slot().settings.vol_sound);
    EXPECT_TRUE(Key::is("activate", Key::ENTER));
    EXPECT_EQ(diagnostics->count("before"), 2);
    EXPECT_EQ(diagnostics->count("after"), 2);
}

// With a 17-letter word, the ten steps spell only "Ombrelune " (ten letters); the last seven
// letters, "de nuit", follow one at a time.
TEST_F(InitScreenTest, TitleLongerThanTheSteps_EachMoreLetterCostsAFrameAndASecond)
{
    startGame({.draw = false});
    AppStateInit& init = loadingScreen();
    init.word = "Ombrelune de nuit";
    // An index of 10 means all ten steps have run.
    ASSERT_TRUE(runUntil([&] { return init.nextFuncidx == 10; }, 30.0, "the last step"));
    EXPECT_EQ(title(), "Ombrelune ");
    std::vector<double> letterClock;
    // The clock is noted only on frames where the letter index moved.
    while (init.state != States::End) {
        const int before = init.letterIdx;
        frame();
        if (init.letterIdx != before)
            letterClock.push_back(pf::sys::Clock::now());
    }
    ASSERT_EQ(letterClock.size(), 7u);
    // Each extra letter waits the letter pause plus one frame.
    for (std::size_t i = 1; i < letterClock.size(); ++i)
        EXPECT_NEAR(letterClock[i] - letterClock[i - 1], AppStateInit::LETTER_SLEEP + 1.0 / 62.0, 1e-6);
    EXPECT_EQ(title(), "Ombrelune de nuit");
}

// The loading line exists from the first frame; the curtain and the version text only appear on
// the second frame, with the curtain opaque and the version transparent.
TEST_F(InitScreenTest, FirstFrames_LoadingLineAlone_ThenPaperAndCurtain_ThenTheCurtainLifts)
{
    startGame({.draw = false});
    AppStateInit& init = loadingScreen();
    EXPECT_EQ(init.state, States::FirstFrame);
    ASSERT_TRUE(init.mloading);
    EXPECT_FALSE(init.version);
    EXPECT_FALSE(init.loading);
    frame();
    EXPECT_EQ(init.state, States::Init);
    EXPECT_FALSE(init.hide);
    EXPECT_FALSE(init.version);
    frame();
    ASSERT_TRUE(init.hide);
    EXPECT_EQ(init.hide->alpha(), 1.0);
    ASSERT_TRUE(init.version);
    EXPECT_EQ(init.version->alpha(), 0.0);
    EXPECT_EQ(title(), " ");
    // The loading line lies above the curtain, the title below it.
    EXPECT_GT(init.layer->getChildIndex(init.mloading), init.layer->getChildIndex(init.hide));
    EXPECT_LT(init.layer->getChildIndex(init.loading), init.layer->getChildIndex(init.hide));
    // The texture is already loaded before the first step runs.
    EXPECT_TRUE(AssetManager::exists("media/gfx/sprites/misc/texture.png"));
    ASSERT_TRUE(runUntil([&] { return init.state == States::Next; }, 3.0, "the lifted curtain"));
    EXPECT_EQ(init.hide->alpha(), 0.0);
    EXPECT_EQ(init.version->alpha(), 1.0);
    // The curtain is fully lifted and the version shown before step 0 starts.
    EXPECT_EQ(init.nextFuncidx, 0);
}

TEST_F(InitScreenTest, LoadingScreen_Golden)
{
    startGame({.draw = false});
    AppStateInit& init = loadingScreen();
    // The image is taken once four steps have run.
    ASSERT_TRUE(runUntil([&] { return init.nextFuncidx == 4; }, 10.0, "four steps"));
    expectGolden("tests/screens/golden", "loading.png");
}

// Escape is acted on at the first loading frame after it: before the curtain has lifted no
// step runs, later the step in hand is the last; once loading is over it changes nothing.
TEST_F(InitScreenTest, Escape_AtEachPoint)
{
    const struct
    {
        const char* when;
        std::function<bool(AppStateInit&)> pressAt;
        int stepsRun;
        bool quits;
    } cases[] = {
        {"first frame", [](AppStateInit& s) { return s.state == States::FirstFrame; }, 0, true},
        {"init frame", [](AppStateInit& s) { return s.state == States::Init; }, 0, true},
        {"curtain", [](AppStateInit& s) { return s.hide && s.hide->alpha() < 0.9; }, 0, true},
        {"after step 3", [](AppStateInit& s) { return s.nextFuncidx == 3; }, 3, true},
        {"after step 10", [](AppStateInit& s) { return s.nextFuncidx == 10; }, 10, true},
        {"text fade", [](AppStateInit& s) { return s.state == States::DoNothing && App::loaded; }, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // The step logs are fixture members, so they are cleared by hand after each fresh start.
        TearDown();
        SetUp();
        stepsRun.clear();
        stepClock.clear();
        titleAtStep.clear();
        startGame({.draw = false});
        recordSteps();
        ASSERT_TRUE(runUntil([&] { return c.pressAt(loadingScreen()); }, 20.0, c.when));
        press(Key::ESCAPE);
        if (c.quits) {
            ASSERT_TRUE(runUntil([&] { return ended(); }, 5.0, "the end of the program"));
            // Quitting leaves the loading flag unset.
            EXPECT_FALSE(App::loaded);
        } else {
            ASSERT_TRUE(runUntilScreen<AppStateChooseLanguage>(5.0));
        }
        EXPECT_EQ(static_cast<int>(stepsRun.size()), c.stepsRun);
    }
}

TEST_F(InitScreenTest, Escape_EndsTheProgramFourTenthsAfterTheNextLoadingFrame)
{
    startGame({.draw = false});
    press(Key::ESCAPE);
    AppStateInit& init = loadingScreen();
    ASSERT_TRUE(runUntil([&] { return init.state == States::Abort; }, 3.0, "the abort"));
    const double from = pf::sys::Clock::now();
    ASSERT_TRUE(runUntil([&] { return ended(); }, 2.0, "the end of the program"));
    // The end comes 0.4 seconds after the abort, allowing two and a half frames either way.
    EXPECT_NEAR(pf::sys::Clock::now() - from, 0.4, 2.5 / 62.0);
}

TEST_F(InitScreenTest, HandOver_ByStoredLanguage)
{
    const struct
    {
        pf::sys::NullableText lang;
        bool toTitle;
    } cases[] = {
        {std::nullopt, false},
        // No language file has the empty name: start-up forgets it and asks again.
        {std::string(""), false},
        {std::string("fr"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang.value_or("null"));
        TearDown();
        SetUp();
        storeSettings([&](SaveSettings& settings) { settings.lang = c.lang; });
        startGame({.draw = false});
        ASSERT_TRUE(runUntil([&] { return screen<AppStateInit>() == nullptr; }, 30.0, "the hand-over"));
        EXPECT_EQ(screen<AppStateTitle>() != nullptr, c.toTitle);
        EXPECT_EQ(screen<AppStateChooseLanguage>() != nullptr, !c.toTitle);
        EXPECT_TRUE(App::loaded);
    }
}

TEST_F(InitScreenTest, HighDefinition_OnlyClearedBySettings)
{
    const struct
    {
        int width;
        int height;
        bool hdSetting;
        bool hd;
    } cases[] = {
        {1600, 1000, true, true},
        {1600, 1000, false, false},
        {1280, 800, true, false},
        {1280, 800, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.hdSetting ? " hd" : " sd"));
        TearDown();
        SetUp();
        storeSettings([&](SaveSettings& settings) { settings.hd = c.hdSetting; });
        startGame({.width = c.width, .height = c.height, .draw = false});
        ASSERT_TRUE(runUntil([&] { return App::loaded; }, 30.0, "the end of loading"));
        EXPECT_EQ(App::HD, c.hd);
    }
}

}  // namespace
