#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Key.h"
#include "app/Language.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "platform/sys/Random.h"
#include "platform/text/PxTextField.h"
#include "tests/game/PlayFixture.h"

// Plays the test's own levels by key presses on the fake clock, drawing nothing: moves,
// activations, the texts on screen and the random draws a rule takes.
class PlayScenario : public PlayFixture
{
protected:
    using Game = AppStateGame;

    static constexpr std::size_t FLAME_DRAWS = 1 << 20;

    Options startOptions() const override { return Options{.draw = false}; }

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
