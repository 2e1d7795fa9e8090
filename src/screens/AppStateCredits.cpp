/*
 * Runs the credits screen. init loads the credits text of the current language, falling back to
 * the plain "credits" resource, and builds the mask layer, the title, the version, two hidden text
 * boxes and a curtain. update breathes the mask every frame and steps a state machine. Init lifts
 * the curtain. Next writes a line and fades it in, and Fade holds it, fades it out and returns to
 * Next, so the lines cycle. Escape or pad B sets End, which drops the curtain and goes to the
 * title. Each step sets DoNothing and lets a tween's completion pick the next state.
 */
#include "screens/AppStateCredits.h"

#include "app/Curtain.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Screens.h"
#include "app/TextBox.h"
#include "app/TweenProxy.h"
#include "game/MaskAtlas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/sys/Resources.h"
#include "platform/sys/Text.h"
#include "platform/tiles/SparrowTilesheet.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"
#include "screens/BreathingMask.h"
#include "screens/MaskLayer.h"

std::vector<std::string> creditsElements(std::string_view text)
{
    // "a\nb\n" gives "a", "b" and an empty last element.
    return pf::sys::split(text, "\n");
}

CreditsLine creditsLine(std::string_view element)
{
    const std::vector<std::string> fields = pf::sys::split(element, "/");
    // "Music/A/B" gives the role "Music" and the names "A\nB"; an element without a slash is a
    // role with no names.
    CreditsLine line{fields.front(), ""};
    for (std::size_t i = 1; i < fields.size(); ++i)
        line.names += (i == 1 ? "" : "\n") + fields[i];
    return line;
}

std::vector<std::string> creditsResources(const pf::sys::NullableText& language)
{
    // With no current language only the plain resource is tried.
    if (!language)
        return {"credits"};
    return {"credits_" + *language, "credits"};
}

namespace {

std::string creditsText()
{
    // The first resource that exists wins; with none the credits text is empty.
    for (const std::string& name : creditsResources(Language::currentLanguage()))
        if (auto text = pf::sys::Resources::getString(name))
            return *text;
    return "";
}

}  // namespace

std::string creditsFont(bool big, double stageHeight)
{
    // The big font on a 600 high stage is "assets/fonts/ubuntu_big_lowres"; the small one on a
    // 1080 high stage is "assets/fonts/ubuntip".
    return std::string(big ? "assets/fonts/ubuntu_big" : "assets/fonts/ubuntip") +
           (stageHeight <= AppStateCredits::LOWRES_HEIGHT ? "_lowres" : "");
}

std::shared_ptr<AppState> AppStateCredits::create(App& app)
{
    return make<AppStateCredits>(app);
}

void AppStateCredits::init()
{
    idx = 0;
    texts = creditsElements(creditsText());

    std::tie(tilesheet, uilayer, maskGroup) = addMaskLayer(*this);

    curMask = std::make_shared<pf::tiles::TileSprite>(MaskAtlas::frameOfIcon("neutral", App::HD));
    maskGroup->addChild(curMask);
    curMask->setX(app.centerX);
    curMask->setY(app.centerY);
    curMask->setAlpha(MASK_ALPHA);
    // The mask's resting y, which the breathing moves around; it is static, so every credits
    // screen shares it.
    MASKY = curMask->y();
    sinidx = 0.0;
    uilayer->render();

    const std::string big = creditsFont(true, app.stageHeight);
    const std::string small = creditsFont(false, app.stageHeight);

    // Each text box takes a font description and its first page image.
    sm = std::make_shared<TextBox>(big + ".fnt", big + "_0.png");
    sm->write(std::string("Ombrelune"), TITLE_Y);
    addChild(sm);

    version = std::make_shared<TextBox>(small + ".fnt", small + "_0.png");
    version->write("v" + pf::sys::Resources::getString("version").value_or(""), VERSION_Y);
    version->setX(VERSION_X);
    addChild(version);

    what = std::make_shared<TextBox>(big + ".fnt", big + "_0.png");
    what->write(std::string(), app.centerY);
    addChild(what);
    // The line boxes start fully transparent; the Next state fades them in.
    what->setAlpha(0.0);
    what->update();

    who = std::make_shared<TextBox>(big + ".fnt", big + "_0.png");
    who->write(std::string(), app.centerY + ROLE_ABOVE_CENTRE);
    addChild(who);
    who->setAlpha(0.0);
    who->update();

    // The curtain starts over the whole stage; Init fades it away.
    hide = Curtain::make(app.stageWidth, app.stageHeight);
    addChild(hide);

    state = States::Init;
}

void AppStateCredits::showLine()
{
    // The index wraps after the last element, so three elements show 0, 1, 2, 0 and so on.
    const CreditsLine line = creditsLine(texts.empty() ? std::string_view() : texts[static_cast<std::size_t>(idx)]);
    // The role sits 80 above the centre, and the names sit at the centre.
    what->write(line.role, app.centerY - ROLE_ABOVE_CENTRE);
    who->write(line.names, app.centerY);
    if (++idx >= static_cast<std::int32_t>(texts.size()))
        idx = 0;
}

void AppStateCredits::fadeTexts(double from, double to, double delay, std::function<void()> then)
{
    // The role and the names fade together over FADE seconds after `delay`, and `then` runs when
    // the fade completes.
    const TweenProxy target(*this, TweenProxy::alphaInto({what, who}), from);
    target.tween(FADE, {{"alpha", to}})
        .ease(pf::tween::Quad::easeOut)
        .delay(delay)
        .onComplete(target.removing(std::move(then)));
}

void AppStateCredits::update()
{
    // A screen that could not build itself has nothing to run: the application reports why.
    if (!initDone)
        return;
    // The mask breathes and the layer is redrawn every frame, whatever the state.
    BreathingMask::breathe(sinidx, MASKY, App::FPS, BreathingMask::NO_GATE, *curMask);
    uilayer->render();

    switch (state) {
    case States::Init:
        state = States::DoNothing;
        Curtain::fade(hide, 0.0, FADE, pf::tween::Quad::easeOut).onComplete([this] { state = States::Next; });
        break;
    case States::Next:
        state = States::DoNothing;
        showLine();
        fadeTexts(0.0, 1.0, 0.0, [this] {
            keypressed = false;
            state = States::Fade;
        });
        break;
    case States::Fade:
        state = States::DoNothing;
        // A line stays shown for SHOWN seconds before fading out, so each line takes 1 + 3 + 1 = 5
        // seconds.
        fadeTexts(1.0, 0.0, SHOWN, [this] { state = States::Next; });
        break;
    case States::End:
        state = States::DoNothing;
        Curtain::fade(hide, 1.0, FADE, pf::tween::Quad::easeOut).onComplete([this] {
            // The title follows only once the curtain fully covers the stage.
            app.setState(Screens::get().title);
        });
        break;
    case States::DoNothing: break;
    }
}

void AppStateCredits::onKeyDown(pf::display::KeyboardEvent& event)
{
    // keypressed lets only the first Escape start the exit.
    if (keypressed || event.keyCode != Key::ESCAPE)
        return;
    keypressed = true;
    state = States::End;
}

void AppStateCredits::onButton(std::int32_t button)
{
    // Pad B exits like Escape, and likewise only once.
    if (keypressed || button != Joystick::XBOX_B)
        return;
    keypressed = true;
    state = States::End;
}
