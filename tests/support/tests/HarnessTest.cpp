/*
 * Tests the game harness itself and the golden-image helpers. Most tests enter ProbeScreen through
 * startAt. That screen counts its updates and records the keys and buttons that reach it in static
 * members, which the Harness fixture clears after the harness's own SetUp so each test starts from
 * zero. The remaining tests drive the sound recorder, the diagnostics sink, the saved game, the
 * scripted random source and the golden comparison directly.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "ParticleEngine/ParticleSystem.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "level/Chapter.h"
#include "platform/display/BitmapData.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/sys/Trace.h"
#include "screens/AppStateTitle.h"
#include "tests/support/GameHarness.h"

namespace {

// A screen that only notes what reaches it.
class ProbeScreen : public AppState
{
public:
    // These are static so tests can read them without reaching the screen; Harness::SetUp clears
    // them.
    static inline std::vector<int> keys;
    static inline std::vector<int> buttons;
    static inline int updates = 0;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<ProbeScreen>(app); }

    void update() override { ++updates; }
    void onKeyDown(pf::display::KeyboardEvent& event) override { keys.push_back(event.keyCode); }
    void onButton(std::int32_t id) override { buttons.push_back(id); }

    static void clear()
    {
        keys.clear();
        buttons.clear();
        updates = 0;
    }
};

class Harness : public GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        // This runs after the base SetUp has reset the services, so the probe's counts start at
        // zero in every test.
        ProbeScreen::clear();
    }
};

TEST_F(Harness, StartAtEntersTheScreenWithThePacksLoadedAndNoFrameRun)
{
    startAt(ProbeScreen::create);
    ASSERT_NE(screen<ProbeScreen>(), nullptr);
    // startAt runs only the screen's init, so no update has happened yet.
    EXPECT_EQ(ProbeScreen::updates, 0);
    EXPECT_EQ(history(), std::vector<ScreenClass>{ProbeScreen::create});
    EXPECT_TRUE(App::loaded);
    EXPECT_GT(ParticleSystem::size(), 0u);
    EXPECT_NO_THROW(Chapter::use("chapters"));
    EXPECT_NO_THROW(Chapter::use("rainbow"));
    EXPECT_TRUE(Key::is("activate", Key::SPACE));
    frame();
    EXPECT_EQ(ProbeScreen::updates, 1);
}

TEST_F(Harness, PressAndButtonGoThroughTheStageToTheScreen)
{
    startAt(ProbeScreen::create);
    press(Key::LEFT);
    press('a');
    button(Joystick::XBOX_B);
    EXPECT_EQ(ProbeScreen::keys, (std::vector<int>{Key::LEFT, 'a'}));
    EXPECT_EQ(ProbeScreen::buttons, std::vector<int>{Joystick::XBOX_B});
    button(Joystick::XBOX_B);
    EXPECT_EQ(ProbeScreen::buttons, (std::vector<int>{Joystick::XBOX_B, Joystick::XBOX_B}));
    // Each press takes one frame and each button two, one to press and one to release: 1 + 1 + 2 +
    // 2 = 6.
    EXPECT_EQ(ProbeScreen::updates, 6);  // a frame a key, two a button
}

TEST_F(Harness, RunUntilStopsWhenTheConditionHoldsAndFailsAtItsLimit)
{
    startAt(ProbeScreen::create);
    ASSERT_TRUE(runUntil([] { return ProbeScreen::updates == 5; }, 1.0));
    EXPECT_EQ(ProbeScreen::updates, 5);

    const double before = pf::sys::Clock::now();
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(runUntil([] { return false; }, 0.5, "the impossible")),
                            "the impossible did not happen within 0.5 s");
    // Frames are 1/62 s apart, so the clock stops within one frame of the 0.5 s limit.
    EXPECT_NEAR(pf::sys::Clock::now() - before, 0.5, 1.0 / 62.0);
}

TEST_F(Harness, RunUntilFailsWhenTheProgramEnds)
{
    startAt(ProbeScreen::create);
    // Once the program has ended, frames do nothing, so runUntil reports the end instead of the
    // condition.
    App::instance->quit();
    EXPECT_NONFATAL_FAILURE(runUntil([] { return false; }, 5.0, "a miracle"), "the program ended before a miracle");
}

TEST_F(Harness, AdvanceRunsFramesForTheTimeGiven)
{
    startAt(ProbeScreen::create, {.draw = false});
    EXPECT_FALSE(stage().drawing());
    advance(1.0);
    // 62 frames of 1/62 s each make one second.
    EXPECT_EQ(ProbeScreen::updates, 62);
}

TEST_F(Harness, RecorderSeesEffectsAndThemesAtTheirVolumes)
{
    Sound::init(0.2, 0.1);
    Sound::menu();
    Sound::playTheme("title", 0.5);
    Sound::init(0.2, 0.1, true);
    Sound::flame();  // muted: nothing plays

    ASSERT_EQ(sounds->played().size(), 2u);
    EXPECT_EQ(sounds->played()[0].name, "menu");
    // The effect plays at init's second argument, 0.1, not at the first.
    EXPECT_DOUBLE_EQ(sounds->played()[0].volume, 0.1);
    EXPECT_FALSE(sounds->played()[0].music);
    EXPECT_EQ(sounds->themes(), std::vector<std::string>{"title"});
    // The theme is recorded at Sound::MAX, not at the 0.5 passed to playTheme.
    EXPECT_DOUBLE_EQ(sounds->played()[1].volume, Sound::MAX);
    EXPECT_EQ(sounds->played()[1].loops, -1);
    EXPECT_EQ(sounds->count("flame"), 0);
}

TEST_F(Harness, SinkTakesTheDiagnosticLines)
{
    pf::sys::trace("Probe", 12, "first");
    pf::sys::trace("Probe", 13, "second line");
    ASSERT_EQ(diagnostics->lines().size(), 2u);
    EXPECT_EQ(diagnostics->lines()[1].source, "Probe");
    EXPECT_EQ(diagnostics->lines()[1].line, 13);
    EXPECT_EQ(diagnostics->messages(), (std::vector<std::string>{"first", "second line"}));
    // count finds "line" inside a message; only "second line" contains it, so the result is 1.
    EXPECT_EQ(diagnostics->count("line"), 1);
}

TEST_F(Harness, SavedGameIsWhatTheNextRunReads)
{
    EXPECT_FALSE(savedGame().has_value());
    startAt(ProbeScreen::create);
    Save::slot().levelCount = 7;
    Save::save(2, 3);
    // This change comes after the save; savedGame reads the file, which still holds 7.
    Save::slot().levelCount = 8;  // not written
    const std::optional<SaveSlot> saved = savedGame();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->curChapter, 2);
    EXPECT_EQ(saved->curLevel, 3);
    EXPECT_EQ(saved->levelCount, 7);
    EXPECT_EQ(Save::slot().levelCount, 8);  // the game's own record is left alone
}

TEST_F(Harness, WrittenSavedGameIsWhatTheStartReads)
{
    writeSavedGame([](SaveSlot& slot) { slot.levelCount = 4; });
    writeSavedGame([](SaveSlot& slot) { slot.maskCount = 2; });  // a new saved game again
    // Nothing has read the save file before the start.
    EXPECT_FALSE(Save::curSlot.has_value());
    startAt(ProbeScreen::create);
    // The first write's levelCount of 4 is gone, because the second write started from a new saved
    // game.
    EXPECT_EQ(Save::slot().levelCount, 0);
    EXPECT_EQ(Save::slot().maskCount, 2);
}

TEST_F(Harness, CurrentIsTheShownScreenOrAFailureNamingIt)
{
    startAt(ProbeScreen::create);
    EXPECT_EQ(&current<ProbeScreen>(), screen<ProbeScreen>());
    try {
        // The probe is the shown screen, not the title screen, so this throws a Failure whose text
        // names ProbeScreen.
        current<AppStateTitle>();
        ADD_FAILURE() << "no failure";
    } catch (const pf::Failure& failure) {
        EXPECT_NE(failure.text().find("ProbeScreen"), std::string::npos) << failure.text();
    }
}

TEST_F(Harness, ScriptedRandomGivesTheScriptedDraws)
{
    scriptRandom({5, 7});
    // The results match each raw draw taken modulo 3: 5 gives 2 and 7 gives 1.
    EXPECT_EQ(pf::sys::Random::below(3), 2);
    EXPECT_EQ(pf::sys::Random::below(3), 1);
}

// An 8 x 8 picture of one colour with one pixel of another at (3, 4).
std::unique_ptr<pf::display::BitmapData> pictureWithDot(std::uint32_t dot)
{
    auto picture = std::make_unique<pf::display::BitmapData>(8, 8, false, 0xFF336699u);
    pf::display::Sprite painter;
    painter.graphics().beginFill(dot);
    painter.graphics().drawRect(3, 4, 1, 1);
    painter.graphics().endFill();
    picture->draw(painter);
    return picture;
}

TEST_F(Harness, GoldenComparisonFindsOneChangedPixel)
{
    const std::string path = root + "/golden.png";
    pictureWithDot(0x336699)->savePNG(path);
    // A channel difference of up to 8 is allowed, but not a single pixel may be off.
    const golden::Tolerance strict{8, 0.0};
    EXPECT_TRUE(golden::compare(*pictureWithDot(0x336699), path, strict).matches());
    EXPECT_TRUE(golden::compare(*pictureWithDot(0x33669E), path, strict).matches());  // within the channel tolerance

    // The low byte differs from the golden's dot by 0xFF - 0x99 = 102, which is over 8, so exactly
    // that one pixel is off.
    const golden::Comparison changed = golden::compare(*pictureWithDot(0x3366FF), path, strict);
    EXPECT_FALSE(changed.matches());
    EXPECT_EQ(changed.off, 1);
    // With a share of 1/64, the 64 pixels of the picture allow one pixel off.
    EXPECT_TRUE(golden::compare(*pictureWithDot(0x3366FF), path, {8, 1 / 64.}).matches());

    EXPECT_FALSE(golden::compare(*pictureWithDot(0x336699), root + "/none.png").readable);
    // A 4 x 8 picture against the 8 x 8 golden stops at the size check.
    EXPECT_FALSE(golden::compare(pf::display::BitmapData(4, 8, false, 0), path).sameSize);
}

TEST_F(Harness, HalvedGoldenAveragesEachBlockOfFour)
{
    pf::display::BitmapData frame(5, 4, true, 0);
    frame.setPixel32(0, 0, 0xFF000000u);
    frame.setPixel32(1, 0, 0xFF0000FFu);
    frame.setPixel32(0, 1, 0xFF00FF00u);
    frame.setPixel32(1, 1, 0xFFFF0001u);
    frame.setPixel32(4, 0, 0xFFFFFFFFu);  // the odd column is dropped
    const auto half = golden::halved(frame);
    ASSERT_EQ(half->width(), 2);
    ASSERT_EQ(half->height(), 2);
    EXPECT_EQ(half->getPixel32(0, 0), 0xFF404040u);  // each channel sums to 0xFF or 0x100
    // The second half-size pixel averages the block at x 2 to 3, y 0 to 1, all of which are still
    // 0.
    EXPECT_EQ(half->getPixel32(1, 0), 0u);
}

}  // namespace
