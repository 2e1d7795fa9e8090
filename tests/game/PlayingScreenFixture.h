#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "app/AppState.h"
#include "app/Save.h"
#include "game/AppStateGame.h"
#include "level/Chapter.h"
#include "tests/support/GameHarness.h"

// A screen that waits: the playing screen under test is entered from it once the test has
// chosen its catalogue.
class WaitingScreen : public AppState
{
public:
    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<WaitingScreen>(app); }
};

// The playing screen on the real game's packs with a small catalogue written by the test.
class PlayingScreenFixture : public GameHarness
{
protected:
    // One chapter of quest levels: 1 has its own time and masks, 2 none, 3 no start cell.
    static constexpr const char* QUEST = R"(<chapters>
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
    static constexpr const char* RAINBOW = R"(<chapters>
  <chapter key="1" name="Rainbow"><levels>
    <level key="0">SS - NN - XX
blue - NN - blue</level>
  </levels></chapter>
</chapters>)";

    void SetUp() override
    {
        GameHarness::SetUp();
        AppStateGame::playRainbow = false;
        AppStateGame::replay = false;
        AppStateGame::levelIdx = -1;
    }

    void TearDown() override
    {
        GameHarness::TearDown();
        AppStateGame::playRainbow = false;
        AppStateGame::replay = false;
        AppStateGame::levelIdx = 0;
    }

    // The packs loaded and the waiting screen current, with the fixture catalogues stored.
    void boot(Options options = {})
    {
        startAt(WaitingScreen::create, options);
        Chapter::setChapters("rainbow", RAINBOW);
        Chapter::setChapters("chapters", QUEST);
        Chapter::use("chapters");
    }

    // The saved quest position and settings the next run reads.
    static void saveQuest(std::int32_t chapter, std::int32_t level, std::int32_t difficulty = Com::MEDIUM)
    {
        SaveSlot& slot = Save::slot();
        slot.curChapter = chapter;
        slot.curLevel = level;
        slot.settings.difficultyLevel = difficulty;
        Save::saveSettings();
    }

    // The playing screen made now: its init has run, its update not yet.
    AppStateGame* enterGame()
    {
        App::instance->setState(AppStateGame::create);
        App::instance->enterNextState();
        return screen<AppStateGame>();
    }
};
