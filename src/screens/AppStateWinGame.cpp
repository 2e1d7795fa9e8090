/*
 * Runs the end-of-game screen as a state machine that update steps once per frame. init builds the
 * end mask, a text box and a curtain on top. update then opens the curtain, shows the language's
 * "end" lines one at a time and finally fades the theme, closes the curtain and asks for the
 * start-game screen. Each line state carries the state that follows it, so later states only pass
 * `next` on. DoNothing parks the machine while a tween runs, and the tween's completion sets the
 * next state. onKeyDown changes the state only during a WaitText.
 */
#include "screens/AppStateWinGame.h"

#include "app/AssetManager.h"
#include "app/Curtain.h"
#include "app/Elapsed.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Screens.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "app/TweenProxy.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "screens/BreathingMask.h"

using WinGame = AppStateWinGame;

// Pops one line per call. For lines {"a","b"} it gives ShowText "a" whose next is NextIntro{"b"}.
// From there a second call gives ShowText "b" leading to NextIntro with no lines left, and that
// state returns the stored next (End, as update builds it). Absent lines go straight to next.
WinGame::States afterNextIntro(const WinGame::NextIntro& nextIntro)
{
    if (!nextIntro.lines || nextIntro.lines->empty())
        return *nextIntro.next;
    // Every line but the first, so each intermediate state owns only what remains.
    std::vector<std::string> rest(nextIntro.lines->begin() + 1, nextIntro.lines->end());
    return WinGame::ShowText{nextIntro.lines->front(), WinGame::LINE_TIME,
                             WinGame::NextIntro{std::move(rest), nextIntro.next}};
}

std::shared_ptr<AppState> AppStateWinGame::create(App& app)
{
    return make<AppStateWinGame>(app);
}

void AppStateWinGame::init()
{
    const std::string name = App::HD ? "HD_endmask" : "endmask_hd";
    mask = std::make_shared<pf::display::Bitmap>(AssetManager::getBitmapData("media/gfx/ui/" + name + ".png"), true);
    mask->setX(app.centerAsset(mask->width()));
    mask->setY(app.centerAsset(mask->height(), false));
    // MASKY keeps the resting y, because breathe rewrites the mask's y on every frame.
    MASKY = mask->y();
    addChild(mask);

    textBox = std::make_shared<TextBox>("assets/fonts/ubuntu_big.fnt", "assets/fonts/ubuntu_big_0.png");
    textBox->write(std::string(), TEXT_Y);
    addChild(textBox);

    // Added last so it lies above the mask and text; update fades it to 0 to reveal them and back
    // to 1 at the end.
    hide = Curtain::make(app.stageWidth, app.stageHeight);
    addChild(hide);

    state = Init{};
}

void AppStateWinGame::update()
{
    // A screen that could not build itself has nothing to run: the application reports why.
    if (!initDone)
        return;
    // Runs in every state, and only moves the mask while App::FPS is at least BREATHING_FPS.
    BreathingMask::breathe(sinidx, MASKY, App::FPS, BREATHING_FPS, *mask);

    if (std::holds_alternative<Init>(state)) {
        // Leaving Init before starting the fade keeps the next frame from starting it again; the
        // completion then queues the end lines, which finish at End.
        state = DoNothing{};
        Curtain::fade(hide, 0.0, FADE, pf::tween::Quad::easeIn).onComplete([this] {
            state = NextIntro{Language::getArray("end"), End{}};
        });
    } else if (const auto* intro = std::get_if<NextIntro>(&state)) {
        state = afterNextIntro(*intro);
    } else if (const auto* show = std::get_if<ShowText>(&state)) {
        // Copied out because assigning state destroys the ShowText that `show` points into.
        const ShowText shown = *show;
        textBox->write(shown.text, TEXT_Y);
        state = WaitText{shown.next};
        textBox->setAlpha(1.0);
        textBox->update();
        // Only a positive duration starts the timer that WaitText polls.
        if (shown.duration > 0.0)
            Elapsed::start(shown.duration);
    } else if (const auto* wait = std::get_if<WaitText>(&state)) {
        if (Elapsed::started && Elapsed::done())
            state = HideText{wait->next};
    } else if (const auto* hideText = std::get_if<HideText>(&state)) {
        // Copied before state changes, since the completion runs frames later, when this HideText
        // is gone.
        const Later after = hideText->next;
        state = DoNothing{};
        const TweenProxy target(*this, TweenProxy::alphaInto({textBox}), 0.0);
        target.tween(HIDE_TEXT, {{"alpha", 0.0}})
            .ease(pf::tween::Quad::easeIn)
            .onComplete(target.removing([this, after] { state = *after; }));
    } else if (std::holds_alternative<End>(state)) {
        // The theme fade and the curtain close start together; only the curtain's completion
        // switches screens.
        Sound::fadeOutTheme(true, THEME_FADE_OUT);
        state = DoNothing{};
        Curtain::fade(hide, 1.0, FADE, pf::tween::Quad::easeIn).onComplete([this] {
            app.setState(Screens::get().startGame);
        });
    }
}

void AppStateWinGame::onKeyDown(pf::display::KeyboardEvent& event)
{
    // Only a WaitText is cut short, going to HideText just as the timer would; keys in other
    // states are ignored.
    const auto* wait = std::get_if<WaitText>(&state);
    if (wait != nullptr && Key::is("activate", event.keyCode))
        state = HideText{wait->next};
}
