#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/AppState.h"
#include "app/Later.h"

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
    struct States;

    // The state a line state leads to.
    using Later = ::Later<States>;

    // The states; a line state carries the state after it, so one value holds the whole rest
    // of the sequence.
    struct Init
    {};
    struct DoNothing
    {};
    struct End
    {};
    // The lines still to show (null when the language has none).
    struct NextIntro
    {
        std::optional<std::vector<std::string>> lines;
        Later next;
    };
    // A line and its time on screen in seconds.
    struct ShowText
    {
        std::string text;
        double duration;
        Later next;
    };
    struct WaitText
    {
        Later next;
    };
    struct HideText
    {
        Later next;
    };
    struct States : std::variant<Init, DoNothing, End, NextIntro, ShowText, WaitText, HideText>
    {
        using variant::variant;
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
    States state = Init{};
    double sinidx = 0.0;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void init() override;
    void update() override;
    void onKeyDown(pf::display::KeyboardEvent& event) override;
};

// What follows NextIntro(lines, next): the first line shown for LINE_TIME, then the rest;
// `next` once no line is left.
AppStateWinGame::States afterNextIntro(const AppStateWinGame::NextIntro& nextIntro);
