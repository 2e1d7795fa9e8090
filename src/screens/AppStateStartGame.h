#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/AppState.h"
#include "platform/sys/Text.h"

namespace pf::display {
class Bitmap;
}
struct SaveSlot;
class TextBox;

// The start-game menu: a row of framed entries built from the saved game (the quest or the
// bonus labyrinths, the replay chooser, the gallery, the way back), chosen with the
// previous, next and activate inputs, then a fade to black and the chosen screen.
class AppStateStartGame : public AppState
{
public:
    // The states; LaunchGame carries the catalogue name and the bonus flag.
    struct Init
    {};
    struct DoNothing
    {};
    struct BackToMenu
    {};
    struct LaunchGame
    {
        std::string catalogue;
        bool bonus = false;
    };
    struct WaitChoice
    {};
    struct LaunchGallery
    {};
    struct LaunchReplay
    {};
    struct Back
    {};
    struct SelectPrevious
    {};
    struct SelectNext
    {};
    using States = std::variant<Init, DoNothing, BackToMenu, LaunchGame, WaitChoice, LaunchGallery, LaunchReplay, Back,
                                SelectPrevious, SelectNext>;

    class MenuChoice;

    static constexpr double FADE_IN = 0.7;
    static constexpr double FADE_TO_GAME = 0.8;
    static constexpr double FADE_OUT = 1.0;
    static constexpr double THEME_FADE_OUT = 0.5;
    static constexpr double ROW_BELOW_TITLE = 140.0;
    static constexpr double HELP_ABOVE_BOTTOM = 60.0;
    static constexpr std::int32_t HELP_BELOW_LEVELS = 3;

    // Null when no help is shown.
    std::shared_ptr<TextBox> help;
    std::shared_ptr<TextBox> title;
    double totalWidth = 0.0;
    std::int32_t index = 0;
    std::shared_ptr<MenuChoice> curEntry;
    std::vector<std::shared_ptr<MenuChoice>> menu;
    std::shared_ptr<pf::display::Bitmap> hide;
    States state = Init{};

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void init() override;
    void update() override;
    void onKeyDown(pf::display::KeyboardEvent& event) override;
    void onButton(std::int32_t button) override;
    void onDown() override;
    void onUp() override;
    void onRight() override;
    void onLeft() override;

    virtual void select();
    virtual std::shared_ptr<MenuChoice> addMenuEntry(const std::string& picture, const States& nextState,
                                                     const pf::sys::NullableText& suffix);
    virtual void setMenu();

private:
    void closeCurtain(double duration, std::function<void()> then);
};

// One entry of the row as the saved game asks for it; only the quest entry has a suffix.
struct StartGameEntry
{
    std::string picture;
    AppStateStartGame::States nextState;
    bool quest = false;
};

// The entries of the row for the saved game, left to right.
std::vector<StartGameEntry> startGameEntries(const SaveSlot& slot);
// " 3 / 50\n(" + difficulty + ")"; a null difficulty text reads "null".
std::string questSuffix(std::int32_t levelCount, const pf::sys::NullableText& difficulty);
// "difficulty_easy", "difficulty_medium" or "difficulty_hard"; "difficulty_null" for any other level.
std::string difficultyKey(std::int32_t difficultyLevel);
// The help line is for players who have won fewer than three levels.
bool showsStartGameHelp(const SaveSlot& slot);
// The label of an entry: the text of "play_" + picture ("null" when missing) and the suffix.
std::string entryLabel(const pf::sys::NullableText& text, const pf::sys::NullableText& suffix);
