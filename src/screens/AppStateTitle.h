#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "platform/sys/Text.h"
#include "screens/TitleStates.h"

class Menu;
class TextBox;
namespace pf::display {
class Bitmap;
}

// The title screen. Its first visit in a run plays the start-up sequence (two logos, the
// haikus, the reveal of the large mask, the title and its subtitle), then brings up the
// main menu and the title music; later visits fade the finished picture in and go straight
// to the menu. From there it leaves for the start-game menu, the credits or the end of the
// program; Escape and pad B end the program from every state.
class AppStateTitle : public AppState
{
public:
    static inline bool loaded = false;
    static inline double MASKY = 0.0;
    static constexpr std::int32_t MAX_LANG = 3;
    // The mask breathes only at this measured frame rate or more.
    static constexpr std::int32_t BREATH_MIN_FPS = 51;
    static constexpr double HAIKU_SECONDS = 3.3;
    static constexpr const char* TECH_LOGO = "techlogo";
    static constexpr const char* MAKER_LOGO = "quarnvale";
    static constexpr const char* THEME = "space_kanun";
    // The subtitle: where it stands from the ruler's corner, how wide its line is, its colour.
    static constexpr double SUBTITLE_X = 125.0;
    static constexpr double SUBTITLE_Y = 147.0;
    static constexpr std::int32_t SUBTITLE_WIDTH = 400;
    static constexpr std::uint32_t SUBTITLE_COLOUR = 0xFF6600;

    std::shared_ptr<pf::display::Bitmap> hide;
    std::vector<std::shared_ptr<pf::display::Bitmap>> logos;
    // Null once the haiku phase has ended.
    std::optional<std::vector<std::string>> haikus;
    std::shared_ptr<TextBox> textBox;
    std::shared_ptr<Menu> curMenu;
    std::shared_ptr<Menu> buttons;
    std::int32_t curLangIndex = 0;
    std::shared_ptr<Menu> reset;
    std::shared_ptr<Menu> languages;
    std::shared_ptr<Menu> options;
    std::shared_ptr<Menu> visual;
    std::shared_ptr<Menu> difficulty;
    std::shared_ptr<TextBox> subtitle;
    std::shared_ptr<pf::display::Bitmap> ruler;
    std::shared_ptr<pf::display::Bitmap> byquarnvale;
    std::shared_ptr<pf::display::Bitmap> title;
    std::shared_ptr<pf::display::Bitmap> mask;
    double sinidx = 0.0;
    bool controlKeyActivated = false;
    TitleStates state = TitleStatesCases::DoNothing{};

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void onButton(std::int32_t id) override;
    void onDown() override;
    void onUp() override;
    void onRight() override;
    void onLeft() override;
    void onKeyDown(pf::display::KeyboardEvent& event) override;
    void update() override;
    void init() override;

    virtual void updateLanguage();
    virtual void setLanguages();
    virtual void refreshMain();
    virtual void init_addButtons();
    virtual void init_addLogo(const std::string& name);

    // Back to the start of the program: the sequence not yet seen (for test fixtures).
    static void resetState();

private:
    bool playing() const;
    void quit();
    void breathe();
    void runSequence();
    void runMenus();
    void nextLogo();
    void nextHaiku();
    void showMask();
    void showTitle();
    void useOption(const GameOptions& opt);
    void refreshOptionLabels();
    std::shared_ptr<pf::display::Bitmap> addPicture(const std::string& name);
};

// The word of a difficulty or visual-mode level: "easy", "medium", "hard"; null otherwise.
pf::sys::NullableText levelWord(std::int32_t level);
// The label key of a level setting, prefix + word ("null" for a level without one).
std::string levelLabelKey(const std::string& prefix, std::int32_t level);
