/*
 * Parses the "locale" resource into code and label pairs, one menu entry each, and drives the
 * screen through a state variant. init leaves Init, update shows the menu, and the menu's show
 * callback opens input with ChooseMenu. A chosen entry records SetLang, which update applies and
 * saves before hiding the menu. End then switches to the title. Input reaches the menu only in
 * ChooseMenu, so keys during fades are ignored.
 */
#include "screens/AppStateChooseLanguage.h"

#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "app/Sound.h"
#include "level/Menu.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Resources.h"
#include "platform/sys/Text.h"
#include "platform/sys/Trace.h"

namespace {

constexpr const char* SOURCE = "AppStateChooseLanguage";
// The default-language line and the empty text after the final line break.
constexpr std::size_t TRAILING_LINES = 2;

}  // namespace

std::string languageLabel(const std::string& name)
{
    std::string label = name;
    // Only a first byte from a to z changes: "english" becomes "English", while a name starting
    // with a non-ASCII byte stays as it is.
    if (!label.empty() && label[0] >= 'a' && label[0] <= 'z')
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
    return label;
}

std::vector<AppStateChooseLanguage::Entry> AppStateChooseLanguage::entriesOf(const std::string& locale)
{
    // "en:english\nfr:french\nen\n" splits into four lines; the default "en" and the empty last
    // line are dropped, leaving two entries.
    const std::vector<std::string> lines = pf::sys::split(locale, "\n");
    std::vector<Entry> entries;
    // Two lines or fewer hold no language entries.
    if (lines.size() <= TRAILING_LINES)
        return entries;
    for (std::size_t i = 0; i + TRAILING_LINES < lines.size(); ++i) {
        const std::vector<std::string> parts = pf::sys::split(lines[i], ":");
        // The text before the first colon is the code and the text after it the label; a line
        // without a colon gets an empty label.
        entries.push_back(Entry{parts[0], parts.size() > 1 ? languageLabel(parts[1]) : std::string()});
    }
    return entries;
}

std::shared_ptr<AppState> AppStateChooseLanguage::create(App& app)
{
    return make<AppStateChooseLanguage>(app);
}

void AppStateChooseLanguage::init()
{
    pf::sys::trace(SOURCE, __LINE__, "appstatechoselanguage");
    menu = std::make_shared<Menu>();
    addChild(menu);
    pf::sys::trace(SOURCE, __LINE__, "1");
    const pf::sys::NullableText locale = pf::sys::Resources::getString("locale");
    // Without the language list there is nothing to offer, so the screen fails.
    if (!locale)
        throw pf::Failure("Missing resource locale");
    pf::sys::trace(SOURCE, __LINE__, "2");
    for (const Entry& entry : entriesOf(*locale))
        menu->addEntry(
            entry.label, [this, code = entry.code] { state = SetLang{code}; }, false, true);
    // Measured while every entry still lies at the origin: the first entry is centred.
    const double width = menu->width();
    const double height = menu->height();
    menu->setPosition(app.centerAsset(width), app.centerAsset(height, false));
    pf::sys::trace(SOURCE, __LINE__, "3");
    // Init makes the next update start the show fade.
    state = Init{};
}

bool AppStateChooseLanguage::choosing() const
{
    return std::holds_alternative<ChooseMenu>(state);
}

void AppStateChooseLanguage::update()
{
    if (std::holds_alternative<Init>(state)) {
        // Leaving Init before the fade starts keeps later updates from starting it again; only the
        // fade's end opens input.
        state = DoNothing{};
        menu->show([this] { state = ChooseMenu{}; });
    } else if (const auto* chosen = std::get_if<SetLang>(&state)) {
        // The code is copied out because assigning a new state destroys the SetLang that `chosen`
        // points into.
        const std::string code = chosen->code;
        state = DoNothing{};
        setLang(code);
    } else if (std::holds_alternative<End>(state)) {
        state = DoNothing{};
        app.setState(Screens::get().title);
    }
}

// The language is made current first and stored only once that worked, so a code without
// a language table is never saved.
void AppStateChooseLanguage::setLang(const std::string& code)
{
    Language::set(code);
    Save::slot().settings.lang = code;
    Save::saveSettings();
    Sound::menu();
    // Once the hide fade ends, End makes the next update switch to the title.
    menu->hide([this] { state = End{}; });
}

void AppStateChooseLanguage::onKeyDown(pf::display::KeyboardEvent& event)
{
    // After a choice the state leaves ChooseMenu, so a second activation is ignored.
    if (!choosing())
        return;
    if (Key::is("previous", event.keyCode))
        menu->previous();
    else if (Key::is("next", event.keyCode))
        menu->next();
    else if (Key::is("activate", event.keyCode))
        menu->action();
}

void AppStateChooseLanguage::onDown()
{
    if (choosing())
        menu->next();
}

// Right moves the cursor like down, and left like up.
void AppStateChooseLanguage::onRight()
{
    if (choosing())
        menu->next();
}

void AppStateChooseLanguage::onUp()
{
    if (choosing())
        menu->previous();
}

void AppStateChooseLanguage::onLeft()
{
    if (choosing())
        menu->previous();
}

void AppStateChooseLanguage::onButton(std::int32_t id)
{
    // Only pad A activates, and only while choosing.
    if (choosing() && id == Joystick::XBOX_A)
        menu->action();
}
