#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "app/AppState.h"

class TextBox;

// The loading screen: lays the paper, reads one asset pack per frame under the title,
// settles the sound, the keys and the art size, then hands over to the start-game menu.
// Escape during loading quits.
class AppStateInit : public AppState {
public:
    enum class States { FirstFrame, Init, Next, End, DoNothing };

    static constexpr std::string_view FIRST_PACK = "assets/sprites_misc.sfk";
    static constexpr std::array<std::string_view, 5> PACKS = {
        "assets/ui.sfk", "assets/sprites_sd.sfk", "assets/sprites_hd.sfk", "assets/chapters.sfk",
        "assets/particles.sfk"};

    std::shared_ptr<TextBox> mloading;
    std::shared_ptr<TextBox> loading;
    std::size_t nextPack = 0;
    bool abort = false;
    States state = States::DoNothing;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void init() override;
    void update() override;
    void onKeyDown(pf::display::KeyboardEvent& event) override;

private:
    void finishLoading();
};
