#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TempHome.h"
#include "app/App.h"
#include "app/AppState.h"
#include "app/AppStateError.h"
#include "app/AppStateInter.h"
#include "app/AssetManager.h"
#include "app/Elapsed.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/MacLocale.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "app/Sound.h"
#include "platform/display/Lib.h"
#include "platform/display/Stage.h"
#include "platform/sys/Clock.h"
#include "platform/tween/Actuate.h"
#include "tests/support/FakeClockFixture.h"

// Every test on a fresh headless stage (1280 x 800 unless a test asks otherwise), the fake
// clock, a temporary HOME and run folder, and services as the program starts them.
class AppFixture : public FakeClockFixture<TempHome>
{
protected:
    static constexpr double FRAME = 1.0 / 62.0;

    void SetUp() override
    {
        FakeClockFixture::SetUp();
        resetServices();
    }

    void TearDown() override
    {
        app.reset();
        pf::display::Lib::reset();
        resetServices();
        FakeClockFixture::TearDown();
    }

    static void resetServices()
    {
        App::resetState();
        AppStateInter::resetState();
        Screens::resetState();
        AppState::emitterMaker = nullptr;
        Elapsed::resetState();
        Sound::resetState();
        Save::resetState();
        Language::resetState();
        MacLocale::resetState();
        Key::resetState();
        AssetManager::resetState();
        pf::tween::Actuate::reset();
    }

    void openStage(int width = 1280, int height = 800)
    {
        pf::display::Lib::createHeadless(nullptr, width, height, 62.0, 0, "test");
    }

    // The application object on a new stage, entering `first`.
    void start(ScreenClass first, int width = 1280, int height = 800)
    {
        openStage(width, height);
        app = App::create(first);
        app->initDone = false;  // whatever the build's error logging, tests choose the branch
    }

    static pf::display::Stage& stage() { return *pf::display::Lib::stage(); }

    // One frame, `seconds` after the last.
    void step(double seconds = FRAME)
    {
        pf::sys::Clock::advance(seconds);
        stage().step();
    }

    std::shared_ptr<App> app;
};
