#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppState.h"
#include "app/Com.h"
#include "app/Save.h"
#include "game/AppStateGame.h"
#include "level/Chapter.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Random.h"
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
// test changes it.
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
    // How the program starts; a fixture that runs many frames turns drawing off.
    virtual Options startOptions() const { return {}; }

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

    // Writes the saved game and enters the playing screen (its init runs, no
    // frame yet).
    void enterGame(const Level& level)
    {
        useLevel(level);
        enterGame();
    }

    void enterGame()
    {
        Save::saveSettings();
        App::instance->setState(AppStateGame::create);
        App::instance->enterNextState();
        ASSERT_NE(screen<AppStateGame>(), nullptr);
        ASSERT_TRUE(game().initDone) << diagnostics->text();
    }

    // Enters the level and runs its opening until the player may move.
    void play(const Level& level)
    {
        enterGame(level);
        ASSERT_TRUE(runUntil([this] { return choosing(); }, 20.0, "ChooseMove"));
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

    // The next moves' weird-mode draws (0 <= draw < 100 once taken modulo 100),
    // with no other draw in between: the cell is chosen as a move chooses it,
    // without the slides.
    void chooseNextCell(std::int32_t idx, std::uint32_t draw)
    {
        scriptRandom({draw});
        game().getNextCell(idx);
        pf::sys::Random::restore();
    }

    static void setDifficulty(std::int32_t difficulty, std::int32_t visualMode)
    {
        Save::slot().settings.difficultyLevel = difficulty;
        Save::slot().settings.visualMode = visualMode;
    }
};
