/*
 * Drives the title screen through per-frame steps. update() makes the mask breathe, advances the
 * start-up or return sequence in runSequence(), then handles menu changes in runMenus(). Most
 * steps set DoNothing at once and let a curtain fade or tween callback set the next state, so each
 * step starts only once. The static loaded flag, set when the music starts, sends later visits
 * through the Loaded step. Input either sets controlKeyActivated to cut the sequence short, once
 * the intro has been seen, or moves curMenu when the state is Play.
 */
#include "screens/AppStateTitle.h"

#include <utility>

#include "app/AssetManager.h"
#include "app/Curtain.h"
#include "app/Elapsed.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "level/Menu.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/sys/Trace.h"
#include "platform/tween/Actuate.h"
#include "screens/BreathingMask.h"

using namespace TitleStatesCases;

namespace {

// Tag passed to the trace call in init().
constexpr const char* SOURCE = "AppStateTitle";
// Gap between the signature picture and the bottom-right corner of the stage.
constexpr double SIGNATURE_MARGIN = 30.0;

}  // namespace

std::shared_ptr<AppState> AppStateTitle::create(App& app)
{
    return make<AppStateTitle>(app);
}

// Clears both statics, so the next init() plays the full sequence again.
void AppStateTitle::resetState()
{
    loaded = false;
    MASKY = 0.0;
}

std::shared_ptr<pf::display::Bitmap> AppStateTitle::addPicture(const std::string& name)
{
    // Loads media/gfx/ui/<name>.png and adds it as a child in call order; later children are drawn
    // over earlier ones.
    auto picture =
        std::make_shared<pf::display::Bitmap>(AssetManager::getBitmapData("media/gfx/ui/" + name + ".png"), true);
    addChild(picture);
    return picture;
}

void AppStateTitle::init()
{
    pf::sys::trace(SOURCE, __LINE__, "appstattitle");
    // The backdrop is centred on the stage, and the mask, title, subtitle and menus are all placed
    // from its corner.
    ruler = addPicture("title_back");
    ruler->setX(app.centerAsset(ruler->width()));
    ruler->setY(app.centerAsset(ruler->height(), false));

    // Emptied first so each init() queues both logos; nextLogo() shows them front first, the tech
    // logo before the other.
    logos = {};
    init_addLogo(TECH_LOGO);
    init_addLogo(MAKER_LOGO);

    mask = addPicture("title_mask");
    // Right-aligned with the backdrop's top edge; MASKY keeps that y as the rest position for
    // breathing.
    mask->setX(ruler->x() + ruler->width() - mask->width());
    mask->setY(ruler->y());
    MASKY = ruler->y();
    mask->setVisible(false);

    title = addPicture("title");
    title->setX(ruler->x());
    title->setY(ruler->y());
    title->setAlpha(0.0);

    byquarnvale = addPicture("byquarnvale");
    byquarnvale->setX(app.stageWidth - byquarnvale->width() - SIGNATURE_MARGIN);
    byquarnvale->setY(app.stageHeight - byquarnvale->height() - SIGNATURE_MARGIN);
    byquarnvale->setAlpha(0.0);

    // Must follow the backdrop's placement, because the menus are placed from its corner.
    init_addButtons();

    // Without intro texts the haiku phase simply ends at once.
    haikus = Language::getArray("game_intro").value_or(std::vector<std::string>{});

    textBox = std::make_shared<TextBox>("assets/fonts/ubuntu_big.fnt", "assets/fonts/ubuntu_big_0.png");
    addChild(textBox);

    subtitle = std::make_shared<TextBox>("assets/fonts/ubuntip.fnt", "assets/fonts/ubuntip_0.png");
    addChild(subtitle);
    subtitle->setAlpha(0.0);
    subtitle->write(Language::get("subtitle"), -1, SUBTITLE_WIDTH);
    subtitle->setColor(SUBTITLE_COLOUR);
    subtitle->setX(ruler->x() + SUBTITLE_X);
    subtitle->setY(ruler->y() + SUBTITLE_Y);
    subtitle->update();

    // Added last so it covers every other child.
    hide = Curtain::make(app.stageWidth, app.stageHeight);
    addChild(hide);

    // A return visit starts behind an opaque curtain, which the Loaded step lifts over the
    // finished picture.
    if (loaded) {
        hide->setAlpha(1.0);
        state = Loaded{};
    } else {
        state = NextLogo{};
    }
}

void AppStateTitle::init_addLogo(const std::string& name)
{
    auto logo = addPicture(name);
    logo->setX(app.centerAsset(logo->width()));
    logo->setY(app.centerAsset(logo->height(), false));
    logo->setVisible(false);
    logos.push_back(std::move(logo));
}

bool AppStateTitle::playing() const
{
    return std::holds_alternative<Play>(state);
}

void AppStateTitle::breathe()
{
    // The mask breathes only once it is visible.
    if (mask && mask->visible())
        BreathingMask::breathe(sinidx, MASKY, App::FPS, BREATH_MIN_FPS, *mask);
}

void AppStateTitle::update()
{
    // A title that could not build itself has nothing to run.
    if (!initDone)
        return;
    breathe();
    runSequence();
    runMenus();
}

void AppStateTitle::runSequence()
{
    // Runs at most one branch per frame.
    if (std::holds_alternative<NextLogo>(state)) {
        nextLogo();
    } else if (std::holds_alternative<WaitHaiku>(state)) {
        if (Elapsed::done())
            state = NextHaiku{};
    } else if (std::holds_alternative<NextHaiku>(state)) {
        nextHaiku();
    } else if (std::holds_alternative<ShowMask>(state)) {
        showMask();
    } else if (std::holds_alternative<ShowTitle>(state)) {
        showTitle();
    } else if (std::holds_alternative<AddSmoke>(state)) {
        // The stopwatch is not restarted here: the last haiku's wait has long run out.
        if (Elapsed::done())
            state = AddMenu{};
    } else if (std::holds_alternative<AddMenu>(state)) {
        state = DoNothing{};
        // The main menu becomes current; the music starts only after it has finished showing.
        curMenu = buttons;
        buttons->show([this] { state = StartMusic{}; });
    } else if (std::holds_alternative<StartMusic>(state)) {
        // Play is the only state in which menu input is taken.
        state = Play{};
        Sound::playTheme(THEME, 0);
        Sound::fadeInTheme();
        loaded = true;
    } else if (std::holds_alternative<Loaded>(state)) {
        // Every picture appears at full opacity under the opaque curtain, which then lifts over
        // one second.
        state = DoNothing{};
        byquarnvale->setAlpha(1.0);
        mask->setVisible(true);
        title->setAlpha(1.0);
        subtitle->setAlpha(1.0);
        subtitle->update();
        Curtain::fade(hide, 0.0, 1.0, pf::tween::Quad::easeOut).onComplete([this] { state = AddMenu{}; });
    } else if (std::holds_alternative<NewGame>(state)) {
        state = DoNothing{};
        Curtain::fade(hide, 1.0, 1.5, pf::tween::Quad::easeOut).onComplete([this] { next(Screens::get().startGame); });
    } else if (std::holds_alternative<Quit>(state)) {
        state = DoNothing{};
        quit();
    } else if (std::holds_alternative<Credits>(state)) {
        state = DoNothing{};
        Curtain::fade(hide, 1.0, 1.4, pf::tween::Quad::easeOut).delay(0.05).onComplete([this] {
            next(Screens::get().credits);
        });
    }
}

// While logos remain and no skip was asked for, the front one is shown through three tweens: the
// curtain lifts over 2 s, holds 1 s, and closes over 0.5 s. The logo is then removed and the step
// repeats. Two logos give two such cycles. A skip is only seen between cycles, so the current logo
// still finishes.
void AppStateTitle::nextLogo()
{
    state = DoNothing{};
    if (!controlKeyActivated && !logos.empty()) {
        const std::shared_ptr<pf::display::Bitmap> logo = logos.front();
        logos.erase(logos.begin());
        logo->setVisible(true);
        Curtain::fade(hide, 0.0, 2.0, pf::tween::Quad::easeOut).onComplete([this, logo] {
            Curtain::fade(hide, 1.0, 0.5, pf::tween::Quad::easeIn).delay(1.0).onComplete([this, logo] {
                removeChild(logo);
                state = NextLogo{};
            });
        });
        return;
    }
    // With the curtain clear, the skip fade below runs from clear to black.
    hide->setAlpha(0.0);
    if (!controlKeyActivated) {
        state = NextHaiku{};
        return;
    }
    // A skip goes straight to the mask and leaves the haikus out; the flag is cleared so it does
    // not also cut the next phase.
    Curtain::fade(hide, 1.0, 0.3, pf::tween::Quad::easeIn).onComplete([this] { state = ShowMask{}; });
    controlKeyActivated = false;
}

// Each call shows the next haiku for HAIKU_SECONDS, with the curtain hidden. The WaitHaiku step
// comes back here when the stopwatch ends, so three haikus take about 9.9 s. With none left, or on
// a skip, the curtain fades to black over 0.8 s, the text box is removed and the mask step
// follows.
void AppStateTitle::nextHaiku()
{
    state = DoNothing{};
    if (!controlKeyActivated && haikus && !haikus->empty()) {
        hide->setVisible(false);
        const std::string text = haikus->front();
        haikus->erase(haikus->begin());
        textBox->write(text);
        Sound::haiku();
        state = WaitHaiku{};
        Elapsed::start(HAIKU_SECONDS);
        return;
    }
    controlKeyActivated = false;
    hide->setVisible(true);
    // Resetting the optional marks the phase as over, so a later call cannot show another text.
    haikus = std::nullopt;
    Curtain::fade(hide, 1.0, 0.8, pf::tween::Quad::easeIn).onComplete([this] {
        removeChild(textBox);
        textBox = nullptr;
        state = ShowMask{};
    });
}

// The mask is shown under the black curtain, which lifts over 3.8 s after 0.2 s.
void AppStateTitle::showMask()
{
    state = DoNothing{};
    mask->setVisible(true);
    // The reveal is louder than the other effects, but the player's own volume stays as
    // it is, so a volume key meanwhile saves what the player chose.
    Sound::play("ShowMask", Sound::currentSoundVolume > 0 ? Sound::MAX : 0.0);
    Curtain::fade(hide, 0.0, 3.8, pf::tween::Sine::easeIn).delay(0.2).onComplete([this] { state = ShowTitle{}; });
}

void AppStateTitle::showTitle()
{
    state = DoNothing{};
    // The title appears at once, and the signature fades in over 2 s with the subtitle's alpha
    // following it on every tween update.
    title->setAlpha(1.0);
    pf::tween::Actuate::tween(byquarnvale, 2.0, {{"alpha", 1.0}})
        .ease(pf::tween::Sine::easeIn)
        .delay(0.3)
        .onUpdate([this] {
            subtitle->setAlpha(byquarnvale->alpha());
            subtitle->update();
        })
        .onComplete([this] {
            state = AddSmoke{};
            // Once the intro has been seen and saved, Enter, Escape, Space or pad A can cut the
            // sequence short on later runs.
            Save::slot().settings.hasSeenIntro = true;
            Save::saveSettings();
        });
}

// The curtain closes over everything, the paper included, while the music fades out.
void AppStateTitle::quit()
{
    Sound::fadeOutTheme();
    // The curtain swaps places with the topmost child, so it is drawn over everything during the
    // fade.
    layer->swapChildren(hide, layer->getChildAt(layer->numChildren() - 1));
    Curtain::fade(hide, 1.0, 2.0, pf::tween::Quad::easeOut).onComplete([this] {
        dispose();
        app.quit();
    });
}

void AppStateTitle::onKeyDown(pf::display::KeyboardEvent& event)
{
    if (keypressed || !initDone)
        return;
    const std::int32_t code = event.keyCode;
    // The skip keys set the flag only after the intro has been seen; any other key clears it.
    if (code == Key::ENTER || code == Key::ESCAPE || code == Key::SPACE) {
        if (Save::slot().settings.hasSeenIntro)
            controlKeyActivated = true;
    } else {
        controlKeyActivated = false;
    }
    if (code == Key::PAGE_UP) {
        soundUp();
        return;
    }
    if (code == Key::PAGE_DOWN) {
        soundDown();
        return;
    }
    // Menu keys are checked before Escape, so a key bound to a menu action never reaches the quit
    // below while playing.
    if (playing()) {
        if (Key::is("previous", code)) {
            curMenu->previous();
            return;
        }
        if (Key::is("next", code)) {
            curMenu->next();
            return;
        }
        if (Key::is("activate", code)) {
            curMenu->action();
            return;
        }
    }
    if (code == Key::ESCAPE) {
        state = Quit{};
        // keypressed stops all further key and pad input for this screen.
        keypressed = true;
    }
}

void AppStateTitle::onButton(std::int32_t id)
{
    if (keypressed || !initDone)
        return;
    if (id == Joystick::XBOX_A) {
        // Pad A acts on the menu while playing; otherwise, once the intro has been seen, it asks
        // for a skip.
        if (playing())
            curMenu->action();
        else if (Save::slot().settings.hasSeenIntro)
            controlKeyActivated = true;
    } else if (id == Joystick::XBOX_B) {
        state = Quit{};
        keypressed = true;
    }
}

void AppStateTitle::onDown()
{
    // Directions move the menu only while the state is Play.
    if (!keypressed && playing())
        curMenu->next();
}

void AppStateTitle::onRight()
{
    if (!keypressed && playing())
        curMenu->next();
}

void AppStateTitle::onUp()
{
    if (!keypressed && playing())
        curMenu->previous();
}

void AppStateTitle::onLeft()
{
    if (!keypressed && playing())
        curMenu->previous();
}
