#pragma once

#include <memory>
#include <string_view>

#include "app/AppState.h"

namespace pf::display {
class Bitmap;
}
class TextBox;

// The error screen: the error picture and text for six seconds, a fade to black, then the
// start-game menu.
class AppStateError : public AppState
{
public:
    enum class States { DoNothing, End, Wait };

    static constexpr double SHOW_TIME = 6.0;
    static constexpr double FADE_TIME = 0.5;
    static constexpr double TEXT_GAP = 50.0;

    std::shared_ptr<pf::display::Bitmap> img;
    std::shared_ptr<TextBox> error;
    std::shared_ptr<pf::display::Bitmap> hide;
    // A screen whose init failed goes straight on to the start-game menu.
    States state = States::End;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void init() override;
    void update() override;

    static std::string_view nameOf(States state);
};
