// The title's menus and the options they apply.
#include <utility>

#include "app/Com.h"
#include "app/Language.h"
#include "app/MacLocale.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "level/Button.h"
#include "level/Menu.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Text.h"
#include "screens/AppStateChooseLanguage.h"
#include "screens/AppStateTitle.h"

using namespace TitleStatesCases;
using namespace GameOptionsCases;

namespace {

// Offset of every menu from the backdrop's top-left corner.
constexpr double MENU_X = 140.0;
constexpr double MENU_Y = 180.0;
// Prefixes of the label keys for the stored difficulty and visual mode.
constexpr const char* DIFFICULTY_PREFIX = "difficulty_";
constexpr const char* VISUAL_PREFIX = "visual_mode_help_";

}  // namespace

// Only the three known levels have a word; any other value gives null.
pf::sys::NullableText levelWord(std::int32_t level)
{
    switch (level) {
    case Com::EASY: return "easy";
    case Com::MEDIUM: return "medium";
    case Com::HARD: return "hard";
    default: return std::nullopt;
    }
}

// For example, "difficulty_" with Com::HARD gives "difficulty_hard", and an unknown level gives
// "difficulty_null".
std::string levelLabelKey(const std::string& prefix, std::int32_t level)
{
    return prefix + levelWord(level).value_or("null");
}

void AppStateTitle::init_addButtons()
{
    // All six menus are created and added before any are filled; refreshMain() then fills the main
    // one.
    for (std::shared_ptr<Menu>* menu : {&buttons, &options, &difficulty, &visual, &languages, &reset}) {
        *menu = std::make_shared<Menu>();
        addChild(*menu);
    }
    refreshMain();

    const auto place = [this](Menu& menu) { menu.setPosition(ruler->x() + MENU_X, ruler->y() + MENU_Y); };
    // Each entry's action only stores a state; runMenus() or runSequence() acts on it in the next
    // frame.
    const auto choose = [this](TitleStates next) { return [this, next = std::move(next)] { state = next; }; };

    difficulty->addEntry("difficulty_easy", choose(UseOption{SET_DIFFICULTY{Com::EASY}}), true);
    difficulty->addEntry("difficulty_medium", choose(UseOption{SET_DIFFICULTY{Com::MEDIUM}}));
    difficulty->addEntry("menu_back", choose(Options{buttons}));
    place(*difficulty);

    visual->addEntry("visual_mode_easy", choose(UseOption{SET_VISUAL_MODE{Com::EASY}}), true);
    visual->addEntry("visual_mode_medium", choose(UseOption{SET_VISUAL_MODE{Com::MEDIUM}}));
    visual->addEntry("visual_mode_hard", choose(UseOption{SET_VISUAL_MODE{Com::HARD}}));
    visual->addEntry("menu_back", choose(Options{buttons}));
    place(*visual);

    const SaveSettings& settings = Save::slot().settings;
    // The first two option labels name the stored levels; refreshOptionLabels() relies on this
    // order.
    options->addEntry(levelLabelKey(DIFFICULTY_PREFIX, settings.difficultyLevel), choose(Options{difficulty}), true);
    options->addEntry(levelLabelKey(VISUAL_PREFIX, settings.visualMode), choose(Options{visual}));
    options->addEntry("option_lang", choose(MoreLanguages{}));
    options->addEntry("menu_reset", choose(Options{reset}));
    options->addEntry("menu_back", choose(Options{buttons}));
    place(*options);

    reset->addEntry("confirm", choose(UseOption{RESET{}}), true);
    reset->addEntry("menu_back", choose(Options{buttons}));
    place(*reset);
}

void AppStateTitle::refreshMain()
{
    // Empties the main menu before re-adding its four entries, so calling this again does not
    // duplicate them.
    buttons->dispose();
    buttons->addEntry(
        "menu_play", [this] { state = NewGame{}; }, true);
    buttons->addEntry("menu_options", [this] { state = Options{options}; });
    buttons->addEntry("menu_credits", [this] { state = Credits{}; });
    buttons->addEntry("menu_quit", [this] { state = Quit{}; });
    buttons->setPosition(ruler->x() + MENU_X, ruler->y() + MENU_Y);
}

void AppStateTitle::setLanguages()
{
    // While curLangIndex is above zero, the list built earlier is reused; the back entry resets it
    // to zero.
    if (curLangIndex > 0)
        return;
    languages->dispose();
    const std::vector<std::string> list = MacLocale::supported();
    // Lists at most MAX_LANG languages from curLangIndex on. Each item is split at ':'; the part
    // before it is the code, and the part after it, when there is one, is the label.
    for (std::int32_t listed = 0; listed < MAX_LANG && curLangIndex < static_cast<std::int32_t>(list.size());
         ++listed) {
        const std::vector<std::string> parts = pf::sys::split(list[static_cast<std::size_t>(curLangIndex)], ":");
        ++curLangIndex;
        const std::string label = parts.size() > 1 ? languageLabel(parts[1]) : std::string();
        // The code is captured by value, because parts goes out of scope before the entry is
        // chosen.
        languages->addEntry(
            label, [this, code = parts[0]] { state = UseOption{SET_LANG{code}}; }, false, true);
    }
    languages->addEntry("menu_back", [this] {
        state = Options{buttons};
        curLangIndex = 0;
    });
    languages->setPosition(ruler->x() + MENU_X, ruler->y() + MENU_Y);
}

void AppStateTitle::updateLanguage()
{
    // The subtitle and all six menus re-read their texts in the current language.
    subtitle->setText(Language::get("subtitle"));
    for (const auto& menu : {buttons, options, difficulty, visual, languages, reset})
        menu->refreshTexts();
}

// The options menu names the levels stored now, not those of the time it was built.
void AppStateTitle::refreshOptionLabels()
{
    const SaveSettings& settings = Save::slot().settings;
    // The refresh is skipped when the options menu has fewer than two entries.
    if (options->buttons.size() < 2)
        return;
    options->buttons[0]->refreshText(levelLabelKey(DIFFICULTY_PREFIX, settings.difficultyLevel));
    options->buttons[1]->refreshText(levelLabelKey(VISUAL_PREFIX, settings.visualMode));
}

void AppStateTitle::runMenus()
{
    // The target menu is copied before state is overwritten, because the pointer refers into the
    // variant. The current menu hides first, then the new one shows and the state returns to Play.
    if (const auto* change = std::get_if<Options>(&state)) {
        const std::shared_ptr<Menu> menu = change->menu;
        state = DoNothing{};
        curMenu->hide([this, menu] { state = ShowOptions{menu}; });
    } else if (const auto* show = std::get_if<ShowOptions>(&state)) {
        const std::shared_ptr<Menu> menu = show->menu;
        state = DoNothing{};
        curMenu = menu;
        menu->show([this] { state = Play{}; });
    } else if (const auto* use = std::get_if<UseOption>(&state)) {
        // Copied for the same reason: useOption() reassigns state, which destroys the stored
        // option.
        const GameOptions opt = use->opt;
        useOption(opt);
    } else if (std::holds_alternative<MoreLanguages>(state)) {
        setLanguages();
        state = Options{languages};
    }
}

// Applies one option and saves the settings. Difficulty and visual mode also rebuild the main menu
// and relabel the options, a language re-reads every text, and a reset pushes the fresh volumes,
// keys and labels into the running game. Every branch ends by showing the options menu again.
void AppStateTitle::useOption(const GameOptions& opt)
{
    SaveSettings& settings = Save::slot().settings;
    if (const auto* level = std::get_if<SET_DIFFICULTY>(&opt)) {
        settings.difficultyLevel = level->level;
        Save::saveSettings();
        Sound::menu();
        refreshMain();
        refreshOptionLabels();
    } else if (const auto* mode = std::get_if<SET_VISUAL_MODE>(&opt)) {
        settings.visualMode = mode->mode;
        Save::saveSettings();
        Sound::menu();
        refreshMain();
        refreshOptionLabels();
    } else if (const auto* lang = std::get_if<SET_LANG>(&opt)) {
        // Made current first: a code without a language table is never stored.
        Language::set(lang->code);
        settings.lang = lang->code;
        Save::saveSettings();
        updateLanguage();
        Sound::menu();
    } else {
        Sound::flameup();
        Save::reset();
        Save::saveSettings();
        // The running game follows the fresh settings: volumes, keys and the option labels.
        const SaveSettings& fresh = Save::slot().settings;
        Sound::currentMusicVolume = fresh.vol_music;
        Sound::setSoundVolume(fresh.vol_sound);
        // The theme moves to the fresh music volume over 0.1 s.
        Sound::fadeTheme(Sound::currentMusicVolume, 0.1);
        updateKeys();
        refreshOptionLabels();
    }
    state = Options{options};
}
