#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/App.h"
#include "app/AppState.h"
#include "app/SaveSlot.h"
#include "platform/display/VirtualPad.h"
#include "platform/sys/Failure.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DiagnosticSink.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/SoundRecorder.h"

// The real game, headless unless asked for a window, as the program runs it: every screen of
// gameScreens(), a temporary HOME and run folder (the built run folder unless the test laid out
// its own run/assets), the fake clock, a seeded random source and every service reset before
// and after each test. See tests/support/README.md.
class TextBox;

class GameHarness : public AppFixture
{
public:
    struct Options
    {
        int width = 1280;
        int height = 800;
        // Off: frames skip drawing (rule tests running many frames); captures still draw.
        bool draw = true;
        // On: a real window on the system's video driver with an accelerated renderer when there
        // is one, as the program asks, but no vsync (a bench on the default renderer, pacing
        // its frames itself); off: SDL's dummy driver and its software renderer.
        bool window = false;
    };

    // Every class-level service back to the program's start: application and screens, saved game,
    // languages, sound, keys, stopwatch, assets, catalogues, particle presets and textures, tweens,
    // the random source, the diagnostics sink and the playing screen's run settings.
    static void resetAllServices();

    // The loading screen's steps without the screen: the packs, the three catalogues, the particle
    // presets, the sound volumes, the keys (bound for `screen`), the art size and App::loaded.
    static void loadPacks(AppState& screen);

protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the program and resets every service as between two tests, keeping HOME and the run
    // folder (a table of cases that each start the game).
    void restart();

    // Links the built run folder's assets into run/assets, one link per entry, so a test may still
    // remove or replace one of them.
    void linkBuiltRunFolder();

    // The program from its loading screen, as the entry starts it.
    void startGame(Options options);
    void startGame() { startGame(Options{}); }
    // The program with the packs loaded as the loading screen loads them, entering `first` at once
    // (its init has run, its update not yet).
    void startAt(ScreenClass first, Options options);
    void startAt(ScreenClass first) { startAt(first, Options{}); }

    // One frame, 1/62 s after the last; nothing once the program has ended.
    void frame();
    // Frames until `seconds` have passed.
    void advance(double seconds);
    // Frames until `done` holds; fails the test, naming `what`, when `limitSeconds` pass first or
    // the program ends. Use as ASSERT_TRUE(runUntil(...)).
    bool runUntil(const std::function<bool()>& done, double limitSeconds, const std::string& what = "the condition");
    // Runs until the current screen is a T.
    template <class T> bool runUntilScreen(double limitSeconds = 10.0)
    {
        return runUntil([this] { return screen<T>() != nullptr; }, limitSeconds, typeid(T).name());
    }

    // A key pressed and released through the stage's input, delivered by one frame.
    void press(std::int32_t keyCode);
    // A pad button (Joystick::XBOX_A, ...) pressed at one frame and released at the next.
    void button(std::int32_t id);

    // The current screen when it is a T, else null.
    template <class T> T* screen() const
    {
        return App::instance == nullptr ? nullptr : dynamic_cast<T*>(App::instance->state.get());
    }
    // The current screen, which must be a T: a failure naming the screen shown otherwise.
    template <class T> T& current() const
    {
        if (T* shown = screen<T>())
            return *shown;
        throw pf::Failure(std::string("expected the screen ") + typeid(T).name() + ", shown: " + shownScreenName());
    }
    // The class name of the current screen, or "no screen".
    std::string shownScreenName() const;
    // The screen classes entered since the start, in order.
    std::vector<ScreenClass> history() const;
    bool switchedTo(ScreenClass screenClass) const;
    bool ended() const;

    // The saved game as the next run would read it; nothing when there is no save file.
    std::optional<SaveSlot> savedGame() const;
    std::string saveFile() const;
    // Before a start: a new saved game changed by `change` replaces the save file, as a previous run
    // would have left it.
    static void writeSavedGame(const std::function<void(SaveSlot&)>& change);

    // The text a box shows; "" before its first write.
    static std::string shownText(const TextBox& box);

    // The next random draws (raw 32-bit draws for below(), doubles for uniform()).
    static void scriptRandom(std::vector<std::uint32_t> raw32, std::vector<double> uniforms = {});

    // The stage drawn now, against the golden `name` in `folder` of the source tree.
    void expectGolden(const std::string& folder, const std::string& name, golden::Tolerance tolerance = {});

    std::unique_ptr<SoundRecorder> sounds;
    std::unique_ptr<DiagnosticSink> diagnostics;

private:
    // Plugged in at the start; the stage opens it at the first frame.
    std::unique_ptr<pf::display::VirtualPad> pad_;
    bool padOpen_ = false;

    void installSeams();
    void shutDown();
    void openStage(const Options& options, const std::function<void()>& onLoaded);
    void afterStart(const Options& options);
};
