#pragma once

#include <memory>

#include "app/AppState.h"

class TextBox;

// The start-game menu as far as the game goes yet: its title over the paper. Enter or pad A
// plays the quest; Escape quits.
class AppStateStartGame : public AppState {
public:
    std::shared_ptr<TextBox> title;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void init() override;
    void onKeyDown(pf::display::KeyboardEvent& event) override;
    void onButton(std::int32_t id) override;

private:
    // Enter or pad A: the quest at the saved position.
    void playQuest();
};
