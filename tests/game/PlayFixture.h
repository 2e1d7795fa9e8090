#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppState.h"
#include "app/Com.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "level/Chapter.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Random.h"
#include "platform/text/PxTextField.h"
#include "tests/support/GameHarness.h"

// A screen that waits: the packs are loaded under it, then a test lays out its
// own level catalogue and saved game before it enters the playing screen.
class WaitingScreen : public AppState
{
public:
    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<WaitingScreen>(app); }
};

// The playing screen on a level of the test's own, a seasoned player's saved
// game (every kind of mask known, no first play, no tutorial left) unless the
// test changes it. Frames draw nothing unless the fixture asks for it; a
// captured picture is drawn all the same.
class PlayFixture : public GameHarness
{
public:
    // A level of chapter 1. The language files hold introduction texts for the
    // low keys of the shipped catalogue; the default key has none.
    struct Level
    {
        std::string data;
        std::int32_t key = 99;
        std::string attributes = "";  // extra attributes of the level element
    };

protected:
    using Game = AppStateGame;

    static constexpr std::size_t FLAME_DRAWS = 1 << 20;

    // How the program starts; a fixture whose frames must draw (the pictures
    // of a running level) turns drawing on.
    virtual Options startOptions() const { return Options{.draw = false}; }

    void SetUp() override
    {
        GameHarness::SetUp();
        startAt(WaitingScreen::create, startOptions());
        SaveSlot& slot = Save::slot();
        slot.firstPlay = false;
        slot.curChapter = 1;
        slot.curTutorial.seenStart = Com::TUTORIAL;
        slot.curTutorial.seenNeutral = Com::TUTORIAL;
        slot.curTutorial.seenColor = Com::TUTORIAL;
        slot.curTutorial.seenMean = Com::TUTORIAL;
        slot.curTutorial.firstStep = false;
        for (std::int32_t kind = 0; kind < CellType::COUNT; ++kind) {
            const std::vector<std::string> args =
                kind == static_cast<std::int32_t>(CellType::Kind::COLOR)      ? std::vector<std::string>{"red"}
                : kind == static_cast<std::int32_t>(CellType::Kind::TELEPORT) ? std::vector<std::string>{"0"}
                                                                              : std::vector<std::string>{};
            slot.maskGallery.push_back(Com::maskToString(CellType::fromIndex(kind, args)));
        }
        AppStateGame::playRainbow = false;
        AppStateGame::replay = false;
        AppStateGame::levelIdx = -1;
    }

    void TearDown() override
    {
        AppStateGame::playRainbow = false;
        AppStateGame::replay = false;
        AppStateGame::levelIdx = 0;
        GameHarness::TearDown();
    }

    // The catalogue holds the level alone, in chapter 1, and is the one in use;
    // the saved quest position points at it.
    static void useLevel(const Level& level, const std::string& catalogue = "chapters")
    {
        Chapter::setChapters(catalogue, "<chapters><chapter key=\"1\" name=\"test\"><levels><level key=\"" +
                                            std::to_string(level.key) + "\" " + level.attributes + ">" + level.data +
                                            "</level></levels></chapter></chapters>");
        Chapter::use(catalogue);
        Save::slot().curLevel = level.key;
    }

    // The small quest as "chapters", in use, and its bonus labyrinth as
    // "rainbow"; the saved quest position and difficulty the next run reads.
    static void useQuest(std::int32_t chapter, std::int32_t level, std::int32_t difficulty = Com::MEDIUM)
    {
        // Chapter 1: level 1 has its own time and masks, 2 none, 3 no start cell.
        constexpr const char* QUEST = R"(<chapters>
  <chapter key="1" name="Fixture Hall"><levels>
    <level key="1" t="10" m="4">SS - NN - red
NN - red - NN</level>
    <level key="2">SS - blue - blue</level>
    <level key="3">NN - red - red</level>
  </levels></chapter>
  <chapter key="2" name="Fixture Garden"><levels>
    <level key="1" t="2">SS - NN - green - green</level>
  </levels></chapter>
</chapters>)";
        constexpr const char* RAINBOW = R"(<chapters>
  <chapter key="1" name="Rainbow"><levels>
    <level key="0">SS - NN - XX
blue - NN - blue</level>
  </levels></chapter>
</chapters>)";
        Chapter::setChapters("rainbow", RAINBOW);
        Chapter::setChapters("chapters", QUEST);
        Chapter::use("chapters");
        SaveSlot& slot = Save::slot();
        slot.curChapter = chapter;
        slot.curLevel = level;
        slot.settings.difficultyLevel = difficulty;
        Save::saveSettings();
    }

    // Writes the saved game and makes the playing screen: its init has run,
    // well or not, its update not yet.
    Game* enterScreen()
    {
        Save::saveSettings();
        App::instance->setState(AppStateGame::create);
        App::instance->enterNextState();
        return screen<AppStateGame>();
    }

    // The playing screen made on the level, its init done (no frame yet).
    void enterGame(const Level& level)
    {
        useLevel(level);
        enterGame();
    }

    void enterGame()
    {
        ASSERT_NE(enterScreen(), nullptr);
        ASSERT_TRUE(game().initDone) << diagnostics->text();
    }

    // Enters the level and runs its opening until the player may move.
    void play(const Level& level)
    {
        enterGame(level);
        ASSERT_TRUE(runUntil([this] { return choosing(); }, 20.0, "ChooseMove"));
    }

    // Runs the opening, dismissing its texts, until the player may move.
    void reachPlay()
    {
        for (int text = 0; text < 10 && !choosing(); ++text) {
            ASSERT_TRUE(runUntil([this] { return choosing() || in<Game::WaitText>(); }, 30.0, "ChooseMove"));
            if (in<Game::WaitText>())
                press(Key::SPACE);
        }
        ASSERT_TRUE(choosing());
    }

    // The playing screen; a failure when another screen is current.
    AppStateGame& game() const
    {
        AppStateGame* current = screen<AppStateGame>();
        if (current == nullptr)
            throw pf::Failure("the playing screen is not current");
        return *current;
    }
    bool choosing() const { return in<AppStateGame::ChooseMove>(); }

    template <class S> bool in() const
    {
        const AppStateGame* current = screen<AppStateGame>();
        return current != nullptr && current->state.is<S>();
    }

    // Every notice shown on the info line while runNoting ran, in order.
    std::vector<std::string> notices;

    // runUntil, noting each notice that shows meanwhile.
    bool runNoting(const std::function<bool()>& done, double limitSeconds, const std::string& what)
    {
        return runUntil(
            [this, &done] {
                noteNotice();
                return done();
            },
            limitSeconds, what);
    }

    // One key, then the slides, the arrival and whatever it starts, until the player may
    // move again.
    void step(std::int32_t key, double limitSeconds = 5.0)
    {
        press(key);
        ASSERT_TRUE(runNoting([this] { return choosing(); }, limitSeconds, "the next ChooseMove"));
    }
    void steps(const std::vector<std::int32_t>& keys)
    {
        for (const std::int32_t key : keys)
            ASSERT_NO_FATAL_FAILURE(step(key));
    }

    // The "activate" key, then the animation it starts, until the player may move again.
    void activate(double limitSeconds = 5.0) { step(Key::SPACE, limitSeconds); }

    // From the start on cell 0, the reds on cells 1 and 2 paired, then (for a beginner) the
    // gathering's text dismissed, until the player may move in the gathering.
    void reachGathering()
    {
        step(Key::RIGHT);
        activate();
        step(Key::RIGHT);
        press(Key::SPACE);
        ASSERT_TRUE(runUntil([this] { return (choosing() && game().gathering) || in<Game::WaitText>(); }, 5.0,
                             "the gathering"));
        if (in<Game::WaitText>()) {
            press(Key::SPACE);
            ASSERT_TRUE(runUntil([this] { return choosing() && game().gathering; }, 5.0, "the gathering"));
        }
        ASSERT_TRUE(game().timer->started);
    }

    // The next moves' weird-mode draws (0 <= draw < 100 once taken modulo 100),
    // with no other draw in between: the cell is chosen as a move chooses it,
    // without the slides.
    void chooseNextCell(std::int32_t idx, std::uint32_t draw)
    {
        scriptRandom({draw});
        game().getNextCell(idx);
        pf::sys::Random::restore();
    }

    // The next draws below a bound come from `raw32` while `action` runs; one draw more
    // fails the test. The flames' draws keep coming, from a long even spread.
    static void withDraws(std::vector<std::uint32_t> raw32, const std::function<void()>& action)
    {
        if (raw32.empty()) {
            action();
            return;
        }
        std::vector<double> flames(FLAME_DRAWS);
        for (std::size_t k = 0; k < flames.size(); ++k)
            flames[k] = static_cast<double>((k * 7919) % 1000) / 1000.0;
        scriptRandom(std::move(raw32), std::move(flames));
        action();
        pf::sys::Random::restore();
    }

    static void setDifficulty(std::int32_t difficulty, std::int32_t visualMode)
    {
        Save::slot().settings.difficultyLevel = difficulty;
        Save::slot().settings.visualMode = visualMode;
    }

    std::int32_t cellIdx() const { return game().curCell->idx; }

    static std::string textOf(const std::shared_ptr<TextBox>& box) { return box && box->txt ? box->txt->text() : ""; }
    // The notice line at the top, the help line at the bottom, the big centred text.
    std::string infoLine() const { return textOf(game().timeBox); }
    std::string helpLine() const { return textOf(game().help); }
    std::string bigText() const { return textOf(game().textBox); }

    void noteNotice()
    {
        const Game* current = screen<Game>();
        if (current == nullptr || !current->timeBox->visible())
            return;
        const std::string text = infoLine();
        if (!text.empty() && (notices.empty() || notices.back() != text))
            notices.push_back(text);
    }

    // Whether `text` is one member of the list under `key`.
    static bool oneOf(const std::string& key, const std::string& text)
    {
        const auto list = Language::getArray(key);
        return !text.empty() && list && std::find(list->begin(), list->end(), text) != list->end();
    }
    static std::string textFor(const std::string& key) { return Language::get(key).value_or(""); }
};
