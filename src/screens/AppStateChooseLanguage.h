#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/AppState.h"

class Menu;

// The first-run language question: one menu entry per language of the built-in list. The
// chosen language is made current, then stored and saved, and the title follows.
class AppStateChooseLanguage : public AppState
{
public:
    struct Init
    {};
    struct DoNothing
    {};
    struct End
    {};
    struct ChooseMenu
    {};
    struct SetLang
    {
        std::string code;
    };
    using States = std::variant<Init, DoNothing, End, ChooseMenu, SetLang>;

    // A language entry of the list: its code and its label.
    struct Entry
    {
        std::string code;
        std::string label;
    };

    std::shared_ptr<Menu> menu;
    States state = DoNothing{};

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void onKeyDown(pf::display::KeyboardEvent& event) override;
    void onDown() override;
    void onRight() override;
    void onUp() override;
    void onLeft() override;
    void onButton(std::int32_t id) override;
    void update() override;
    void init() override;

    // The entries of the language list text: every line but the last two (the default
    // language and what follows the final line break).
    static std::vector<Entry> entriesOf(const std::string& locale);

private:
    bool choosing() const;
    void setLang(const std::string& code);
};

// A language name as a label: its first byte upper-cased when it is an ASCII letter.
std::string languageLabel(const std::string& name);
