#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"

namespace pf::display {
class Bitmap;
}
class TextBox;

// The end of the game: over the breathing end mask, the closing lines one at a time
// (activate cuts one short), then the music fades, the curtain closes and the
// start-game menu follows.
class AppStateWinGame : public AppState
{
public:
    // A state and, for the line states, the state after them; one value holds the
    // whole rest of the sequence.
    struct States
    {
        enum class Kind { Init, DoNothing, End, NextIntro, ShowText, WaitText, HideText };
        Kind kind = Kind::Init;
        // NextIntro: the lines still to show (null when the language has none).
        std::optional<std::vector<std::string>> lines;
        // ShowText: the line and its time on screen in seconds.
        std::string text;
        double duration = 0.0;
        std::shared_ptr<const States> next;

        States(Kind k = Kind::Init) : kind(k) {}
        static States NextIntro(std::optional<std::vector<std::string>> lines, const States& next);
        static States ShowText(std::string text, double duration, const States& next);
        static States WaitText(const States& next);
        static States HideText(const States& next);
    };

    static constexpr double LINE_TIME = 8.0;
    static constexpr double FADE = 1.0;
    static constexpr double HIDE_TEXT = 0.5;
    static constexpr double THEME_FADE_OUT = 0.5;
    static constexpr double TEXT_Y = 50.0;
    // The mask breathes only at this frame rate or more.
    static constexpr std::int32_t BREATHING_FPS = 50;

    static inline double MASKY = 0.0;

    std::shared_ptr<TextBox> textBox;
    std::shared_ptr<pf::display::Bitmap> hide;
    std::shared_ptr<pf::display::Bitmap> mask;
    States state;
    double sinidx = 0.0;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void init() override;
    void update() override;
    void onKeyDown(pf::display::KeyboardEvent& event) override;
};

// What follows NextIntro(lines, next): the first line shown for LINE_TIME, then the rest;
// `next` once no line is left.
AppStateWinGame::States afterNextIntro(const AppStateWinGame::States& nextIntro);
