#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "app/App.h"
#include "app/Com.h"
#include "app/Save.h"
#include "level/Chapter.h"
#include "screens/AppStateStartGame.h"
#include "screens/AppStateTitle.h"
#include "tests/game/PlayFixture.h"
#include "tests/support/SolverReport.h"

// The real game drawn as a player sees it (by the software renderer, unless a fixture asks for
// a window), brought to one of the scenes at rest that the warm-frame test and the
// frame-at-rest bench look at.
class RestingScenes : public PlayFixture
{
protected:
    // A quest level played halfway, with its clock running.
    static constexpr const char* QUEST = "chapters.chap";
    static constexpr std::size_t MID_QUEST_LEVEL = 12;

    Options startOptions() const override { return {}; }

    // The title of a run's first visit, its start-up sequence played through and its main
    // menu taking input.
    void reachTitle()
    {
        AppStateTitle::loaded = false;
        App::instance->setState(AppStateTitle::create);
        ASSERT_TRUE(runUntil(
            [this] {
                const AppStateTitle* title = screen<AppStateTitle>();
                return title != nullptr && std::holds_alternative<TitleStatesCases::Play>(title->state);
            },
            60.0, "the title's main menu"));
    }

    // The start-game menu, waiting for a choice.
    void reachStartGameMenu()
    {
        App::instance->setState(AppStateStartGame::create);
        ASSERT_TRUE(runUntil(
            [this] {
                const AppStateStartGame* menu = screen<AppStateStartGame>();
                return menu != nullptr && std::holds_alternative<AppStateStartGame::WaitChoice>(menu->state);
            },
            10.0, "the start-game menu waiting for a choice"));
    }

    // Quest level 12 at `difficulty` (Com::EASY or Com::MEDIUM), the first half of the
    // shipped solution's moves made.
    void playMidQuestLevelHalfway(std::int32_t difficulty)
    {
        ASSERT_TRUE(difficulty == Com::EASY || difficulty == Com::MEDIUM) << "no solution at difficulty " << difficulty;
        const SolverReport report = SolverReport::shipped();
        const SolverReport::Level level = report.levelsOf(QUEST).at(MID_QUEST_LEVEL - 1);
        const std::string keys = report.keys(QUEST, level.label, difficulty == Com::EASY ? "easy" : "medium");
        Chapter::use("chapters");
        Save::slot().curChapter = level.chapter;
        Save::slot().curLevel = level.level;
        setDifficulty(difficulty, Save::slot().settings.visualMode);
        ASSERT_NO_FATAL_FAILURE(enterGame());
        ASSERT_NO_FATAL_FAILURE(reachPlay());
        for (std::size_t k = 0; k < keys.size() / 2; ++k)
            ASSERT_NO_FATAL_FAILURE(step(SolverReport::keyCode(keys[k])));
    }
};
