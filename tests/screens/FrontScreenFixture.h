#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ParticleEngine/ParticleSystem.h"
#include "app/App.h"
#include "app/AssetManager.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "level/Chapter.h"
#include "platform/display/JoystickEvent.h"
#include "platform/sys/ByteArray.h"
#include "platform/text/PxTextField.h"
#include "tests/app/AppFixture.h"
#include "tests/app/ProbeScreens.h"

// The screens that the front-end screens hand over to, as probes.
using TitleProbe = ProbeScreen<'T'>;
using GameProbe = ProbeScreen<'G'>;
using StartGameProbe = ProbeScreen<'S'>;
using ReplayProbe = ProbeScreen<'R'>;
using GalleryProbe = ProbeScreen<'Y'>;

// A front-end screen on the headless stage with the built run folder's packs, fonts,
// language texts and particle presets, a new saved game and small level catalogues;
// every other screen of the table is a probe.
class FrontScreenTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Probe::reset();
        std::filesystem::create_directory_symlink(std::string(OM_BINARY_DIR) + "/run/assets", run + "/assets");
        Language::init();
        Save::reset();
        for (const char* pack : {"assets/sprites_misc.sfk", "assets/ui.sfk", "assets/sprites_sd.sfk",
                                 "assets/sprites_hd.sfk", "assets/particles.sfk"})
            AssetManager::load(pack);
        ParticleSystem::load(assetText("media/particles/plist/system.part"));
        Chapter::resetState();
        Chapter::setChapters("chapters", catalogue(6));
        Chapter::setChapters("rainbow", catalogue(1));
        Chapter::setChapters("shadow", catalogue(1));
        App::loaded = true;
        AppStateGame::playRainbow = false;
        AppStateGame::replay = false;
        AppStateGame::levelIdx = -1;
        Screens::use(table);
    }

    void TearDown() override
    {
        AppFixture::TearDown();
        ParticleSystem::resetState();
        Chapter::resetState();
        Probe::reset();
    }

    static std::string assetText(const std::string& asset)
    {
        const auto bytes = AssetManager::get(asset)->content();
        return std::string(bytes.begin(), bytes.end());
    }

    // The text a box shows; "" before its first write.
    static std::string shownText(const TextBox& box) { return box.txt ? box.txt->text() : ""; }

    // One chapter of `levels` small levels.
    static std::string catalogue(int levels)
    {
        std::string text = "<chapters><chapter key=\"1\" name=\"One\"><levels>";
        for (int key = 1; key <= levels; ++key)
            text += "<level key=\"" + std::to_string(key) + "\">SS-red-red</level>";
        return text + "</levels></chapter></chapters>";
    }

    // The application object entering `screen`, with the keys of the saved settings.
    void open(ScreenClass first, int width = 1280, int height = 800)
    {
        start(first, width, height);
        app->state->updateKeys();
    }

    template <class Screen>
    Screen& screen()
    {
        auto* shown = dynamic_cast<Screen*>(app->state.get());
        if (shown == nullptr)
            throw std::runtime_error("another screen is shown");
        return *shown;
    }

    template <class Screen>
    bool showing() const
    {
        return app && dynamic_cast<Screen*>(app->state.get()) != nullptr;
    }

    void press(int keyCode)
    {
        stage().injectKey(keyCode, true);
        step();
        stage().injectKey(keyCode, false);
    }

    void button(int id)
    {
        pf::display::JoystickEvent event(pf::display::JoystickEvent::BUTTON_DOWN, 0, id, 0, 0);
        app->onJoyButtonDown(event);
    }

    // Frames for `seconds` of the fake clock.
    void advance(double seconds)
    {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += FRAME)
            step();
    }

    // Frames until the condition holds; false after `seconds` without it.
    bool runUntil(const std::function<bool()>& condition, double seconds = 30.0)
    {
        for (double passed = 0.0; passed < seconds; passed += FRAME) {
            if (condition())
                return true;
            step();
        }
        return condition();
    }

    Screens table = [] {
        Screens screens;
        screens.title = TitleProbe::create;
        screens.game = GameProbe::create;
        screens.startGame = StartGameProbe::create;
        screens.replay = ReplayProbe::create;
        screens.gallery = GalleryProbe::create;
        return screens;
    }();
};
