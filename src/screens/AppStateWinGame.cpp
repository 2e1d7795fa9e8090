#include "screens/AppStateWinGame.h"

#include "app/AssetManager.h"
#include "app/Elapsed.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Screens.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "game/BreathingMask.h"
#include "game/Curtain.h"
#include "game/TweenProxy.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"

using WinStates = AppStateWinGame::States;

WinStates WinStates::NextIntro(std::optional<std::vector<std::string>> lines, const States& next)
{
    States state(Kind::NextIntro);
    state.lines = std::move(lines);
    state.next = std::make_shared<const States>(next);
    return state;
}

WinStates WinStates::ShowText(std::string text, double duration, const States& next)
{
    States state(Kind::ShowText);
    state.text = std::move(text);
    state.duration = duration;
    state.next = std::make_shared<const States>(next);
    return state;
}

WinStates WinStates::WaitText(const States& next)
{
    States state(Kind::WaitText);
    state.next = std::make_shared<const States>(next);
    return state;
}

WinStates WinStates::HideText(const States& next)
{
    States state(Kind::HideText);
    state.next = std::make_shared<const States>(next);
    return state;
}

WinStates afterNextIntro(const WinStates& nextIntro)
{
    const WinStates after = nextIntro.next ? *nextIntro.next : WinStates(WinStates::Kind::DoNothing);
    if (!nextIntro.lines || nextIntro.lines->empty())
        return after;
    std::vector<std::string> rest(nextIntro.lines->begin() + 1, nextIntro.lines->end());
    return WinStates::ShowText(nextIntro.lines->front(), AppStateWinGame::LINE_TIME,
                               WinStates::NextIntro(std::move(rest), after));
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
    MASKY = mask->y();
    addChild(mask);

    textBox = std::make_shared<TextBox>("assets/fonts/ubuntu_big.fnt", "assets/fonts/ubuntu_big_0.png");
    textBox->write(std::string(), TEXT_Y);
    addChild(textBox);

    hide = Curtain::make(app.stageWidth, app.stageHeight);
    addChild(hide);

    state = States::Kind::Init;
}

void AppStateWinGame::update()
{
    // A screen that could not build itself has nothing to run: the application reports why.
    if (!initDone)
        return;
    BreathingMask::breathe(sinidx, MASKY, App::FPS, BREATHING_FPS, *mask);

    using Kind = States::Kind;
    switch (state.kind) {
    case Kind::Init:
        state = Kind::DoNothing;
        Curtain::fade(hide, 0.0, FADE, pf::tween::Quad::easeIn).onComplete([this] {
            state = States::NextIntro(Language::getArray("end"), Kind::End);
        });
        break;
    case Kind::NextIntro: state = afterNextIntro(state); break;
    case Kind::ShowText: {
        const States shown = state;
        textBox->write(shown.text, TEXT_Y);
        state = States::WaitText(*shown.next);
        textBox->setAlpha(1.0);
        textBox->update();
        if (shown.duration > 0.0)
            Elapsed::start(shown.duration);
        break;
    }
    case Kind::WaitText:
        if (Elapsed::started && Elapsed::done())
            state = States::HideText(*state.next);
        break;
    case Kind::HideText: {
        const States after = *state.next;
        state = Kind::DoNothing;
        const TweenProxy target(*this, TweenProxy::alphaInto({textBox}), 0.0);
        target.tween(HIDE_TEXT, {{"alpha", 0.0}})
            .ease(pf::tween::Quad::easeIn)
            .onComplete(target.removing([this, after] { state = after; }));
        break;
    }
    case Kind::End:
        Sound::fadeOutTheme(true, THEME_FADE_OUT);
        state = Kind::DoNothing;
        Curtain::fade(hide, 1.0, FADE, pf::tween::Quad::easeIn).onComplete([this] {
            app.setState(Screens::get().startGame);
        });
        break;
    case Kind::DoNothing: break;
    }
}

void AppStateWinGame::onKeyDown(pf::display::KeyboardEvent& event)
{
    if (state.kind == States::Kind::WaitText && Key::is("activate", event.keyCode))
        state = States::HideText(*state.next);
}
