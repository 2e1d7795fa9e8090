/*
 * Builds the start-game menu from the current save slot and runs it as a small state machine.
 * Input handlers only store a States value. update() acts on it once, sets DoNothing, and leaves
 * the next state to select() or to a curtain callback. init() must run first: setMenu() reads the
 * title's position, and the Init state it sets makes the first update() start the theme and lift
 * the curtain. keypressed blocks further input from the moment a choice is made until select()
 * clears it.
 */
#include "screens/AppStateStartGame.h"

#include "app/Com.h"
#include "app/Curtain.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/SaveSlot.h"
#include "app/Screens.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "level/Chapter.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "screens/MenuChoice.h"
#include "screens/RowIndex.h"

// The row holds the bonus run or runs, or else the quest entry, then replay, gallery and back. For
// example, a fresh slot with levelCount 0 and maskCount 0 gives only "labyrinth" and "back".
std::vector<StartGameEntry> startGameEntries(const SaveSlot& slot)
{
    using Start = AppStateStartGame;
    std::vector<StartGameEntry> entries;
    // Both labyrinths won outranks the access flag, so this pair is checked first.
    if (slot.shadowLabyrinthDone && slot.rainbowLabyrinthDone) {
        entries.push_back({"shadow", Start::LaunchGame{"shadow", true}});
        entries.push_back({"rainbow", Start::LaunchGame{"rainbow", true}});
    } else if (slot.rainbowLabyrinthAccess) {
        // Once the rainbow labyrinth is won, the bonus run is the shadow one.
        if (slot.rainbowLabyrinthDone)
            entries.push_back({"shadow", Start::LaunchGame{"shadow", true}});
        else
            entries.push_back({"rainbow", Start::LaunchGame{"rainbow", true}});
    } else {
        // The third field marks the quest entry, the only one setMenu() gives the level and
        // difficulty suffix.
        entries.push_back({"labyrinth", Start::LaunchGame{"chapters", false}, true});
    }
    if (slot.levelCount > 1)
        entries.push_back({"replay", Start::LaunchReplay{}});
    if (slot.maskCount > 0)
        entries.push_back({"gallery", Start::LaunchGallery{}});
    entries.push_back({"back", Start::Back{}});
    return entries;
}

std::string questSuffix(std::int32_t levelCount, const pf::sys::NullableText& difficulty)
{
    // Widened to 64 bits so that adding one to the largest int32 cannot overflow. With levelCount
    // 2 this reads " 3 / " then Com::LEVELS, a line break, and the difficulty text in brackets.
    return " " + std::to_string(static_cast<std::int64_t>(levelCount) + 1) + " / " + std::to_string(Com::LEVELS) +
           "\n(" + difficulty.value_or("null") + ")";
}

std::string difficultyKey(std::int32_t difficultyLevel)
{
    // Any level other than the three known ones, stored or not, maps to "difficulty_null".
    switch (difficultyLevel) {
    case Com::EASY: return "difficulty_easy";
    case Com::MEDIUM: return "difficulty_medium";
    case Com::HARD: return "difficulty_hard";
    default: return "difficulty_null";
    }
}

bool showsStartGameHelp(const SaveSlot& slot)
{
    // With HELP_BELOW_LEVELS at 3, slots with levelCount 0, 1 or 2 show the help line.
    return slot.levelCount < AppStateStartGame::HELP_BELOW_LEVELS;
}

std::string entryLabel(const pf::sys::NullableText& text, const pf::sys::NullableText& suffix)
{
    // A missing text reads "null" and a missing suffix adds nothing.
    return text.value_or("null") + suffix.value_or("");
}

std::shared_ptr<AppState> AppStateStartGame::create(App& app)
{
    return make<AppStateStartGame>(app);
}

void AppStateStartGame::init()
{
    title = std::make_shared<TextBox>("assets/fonts/ubuntu_big.fnt", "assets/fonts/ubuntu_big_0.png");
    title->setY(app.stageHeight / 5);
    title->write(Language::get("play_choice"), title->y());
    addChild(title);

    // Must follow the title: setMenu() places the row relative to title->y().
    setMenu();

    if (showsStartGameHelp(Save::slot())) {
        help = std::make_shared<TextBox>("assets/fonts/ubuntip.fnt", "assets/fonts/ubuntip_0.png");
        help->setY(app.stageHeight - HELP_ABOVE_BOTTOM);
        help->write(Language::get("play_help"), help->y());
        addChild(help);
    }

    // Added after every other child so the curtain covers them; it starts opaque and update()
    // lifts it.
    hide = Curtain::make(app.stageWidth, app.stageHeight);
    addChild(hide);

    state = Init{};
}

void AppStateStartGame::setMenu()
{
    menu.clear();
    const SaveSlot& slot = Save::slot();
    for (const StartGameEntry& entry : startGameEntries(slot)) {
        pf::sys::NullableText suffix;
        // Only the quest entry looks up its difficulty text, through difficultyKey().
        if (entry.quest)
            suffix = questSuffix(slot.levelCount, Language::get(difficultyKey(slot.settings.difficultyLevel)));
        menu.push_back(addMenuEntry(entry.picture, entry.nextState, suffix));
    }
    for (std::size_t i = 0; i < menu.size(); ++i) {
        MenuChoice& choice = *menu[i];
        // The entries are placed side by side from the left edge of a row centred on centerX. For
        // example, three entries 200 wide with centerX 640 give totalWidth 600 and x = 340, 540
        // and 740.
        choice.setX(
            static_cast<std::int32_t>(static_cast<double>(i) * choice.width() + app.centerX - totalWidth * 0.5));
        choice.setY(title->y() + ROW_BELOW_TITLE);
    }
    select();
}

std::shared_ptr<AppStateStartGame::MenuChoice> AppStateStartGame::addMenuEntry(const std::string& picture,
                                                                               const States& nextState,
                                                                               const pf::sys::NullableText& suffix)
{
    // Each entry's width adds to totalWidth, which setMenu() uses to centre the row.
    auto choice = std::make_shared<MenuChoice>(picture, nextState, suffix);
    addChild(choice);
    totalWidth += choice->width();
    return choice;
}

// Plays the menu sound, highlights the entry at index and makes it curEntry. Clearing keypressed
// and returning to WaitChoice re-enables input. If index is out of range, curEntry keeps its old
// value.
void AppStateStartGame::select()
{
    Sound::menu();
    for (std::size_t i = 0; i < menu.size(); ++i) {
        if (static_cast<std::int32_t>(i) == index) {
            menu[i]->select();
            curEntry = menu[i];
        } else {
            menu[i]->unselect();
        }
    }
    state = WaitChoice{};
    keypressed = false;
}

void AppStateStartGame::closeCurtain(double duration, std::function<void()> then)
{
    // Fades the curtain to opaque, then runs the callback, which always switches screens here.
    Curtain::fade(hide, 1.0, duration, pf::tween::Quad::easeOut).onComplete(std::move(then));
}

void AppStateStartGame::update()
{
    if (std::holds_alternative<WaitChoice>(state) || std::holds_alternative<DoNothing>(state))
        return;
    // The state is copied and then replaced, so each action starts once; the copy also keeps
    // LaunchGame's fields alive after the assignment.
    const States acting = state;
    state = DoNothing{};
    if (std::holds_alternative<Init>(acting)) {
        // The theme restarts only when nothing is playing, for example when this screen opens
        // without music.
        if (!Sound::isPlayinTheme()) {
            Sound::playTheme("space_kanun", 0);
            Sound::fadeInTheme();
        }
        index = 0;
        // Until the fade ends the state stays DoNothing, so keys other than Escape are ignored
        // while the curtain lifts.
        Curtain::fade(hide, 0.0, FADE_IN, pf::tween::Quad::easeOut).onComplete([this] { state = WaitChoice{}; });
    } else if (std::holds_alternative<SelectPrevious>(acting) || std::holds_alternative<SelectNext>(acting)) {
        // The step is +1 for next and -1 for previous, bounded by the number of entries.
        index = wrapIndex(index, std::holds_alternative<SelectNext>(acting) ? 1 : -1,
                          static_cast<std::int32_t>(menu.size()));
        select();
    } else if (const auto* launch = std::get_if<LaunchGame>(&acting)) {
        // Only a game launch fades the theme; the other screens keep the music.
        Sound::fadeOutTheme(true, THEME_FADE_OUT);
        // The launch is captured by value because acting is gone when the curtain finishes.
        closeCurtain(FADE_TO_GAME, [this, run = *launch] {
            Chapter::use(run.catalogue);
            AppStateGame::playRainbow = run.bonus;
            // A new run is never a replay, whatever run came before.
            AppStateGame::replay = false;
            AppStateGame::levelIdx = -1;
            next(Screens::get().game);
        });
    } else if (std::holds_alternative<LaunchReplay>(acting)) {
        closeCurtain(FADE_OUT, [this] { next(Screens::get().replay); });
    } else if (std::holds_alternative<LaunchGallery>(acting)) {
        closeCurtain(FADE_OUT, [this] { next(Screens::get().gallery); });
    } else if (std::holds_alternative<Back>(acting) || std::holds_alternative<BackToMenu>(acting)) {
        // The back entry, Escape and pad B all return to the title.
        closeCurtain(FADE_OUT, [this] { next(Screens::get().title); });
    }
}

void AppStateStartGame::onKeyDown(pf::display::KeyboardEvent& event)
{
    if (keypressed)
        return;
    // Escape acts in any state, even while the curtain is still lifting.
    if (event.keyCode == Key::ESCAPE) {
        keypressed = true;
        state = BackToMenu{};
        return;
    }
    if (!std::holds_alternative<WaitChoice>(state))
        return;
    if (Key::is("activate", event.keyCode)) {
        // Activation hands the entry's stored state to update(), which dispatches it.
        state = curEntry->nextState;
        keypressed = true;
    } else if (Key::is("previous", event.keyCode)) {
        state = SelectPrevious{};
        keypressed = true;
    } else if (Key::is("next", event.keyCode)) {
        state = SelectNext{};
        keypressed = true;
    }
}

void AppStateStartGame::onButton(std::int32_t button)
{
    // Unlike Escape, pad B needs the menu to be waiting for a choice.
    if (keypressed || !std::holds_alternative<WaitChoice>(state))
        return;
    if (button == Joystick::XBOX_A) {
        state = curEntry->nextState;
        keypressed = true;
    } else if (button == Joystick::XBOX_B) {
        keypressed = true;
        state = BackToMenu{};
    }
}

// Pad directions move the selection even while the curtain lifts; before it starts to lift
// they would take the place of the opening and leave the screen black.
void AppStateStartGame::onRight()
{
    if (keypressed || std::holds_alternative<Init>(state))
        return;
    state = SelectNext{};
    keypressed = true;
}

void AppStateStartGame::onDown()
{
    // Down moves the selection to the next entry, like right.
    onRight();
}

void AppStateStartGame::onLeft()
{
    if (keypressed || std::holds_alternative<Init>(state))
        return;
    state = SelectPrevious{};
    keypressed = true;
}

void AppStateStartGame::onUp()
{
    // Up moves the selection to the previous entry, like left.
    onLeft();
}
