/*
 * Runs the error screen as a small state machine that update drives once per frame. init places
 * the picture, puts the translated text under it and adds a clear curtain, then sets Wait. The
 * first update starts the curtain's fade after the show delay, and the fade's completion sets End.
 * The update after that hands the application the start-game screen. A screen whose init threw
 * before its last line keeps the End it was declared with, so it leaves on its first update.
 */
#include "app/AppStateError.h"

#include "app/AssetManager.h"
#include "app/Curtain.h"
#include "app/Language.h"
#include "app/Screens.h"
#include "app/TextBox.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Trace.h"
#include "platform/tween/Easing.h"

namespace {

// Diagnostic lines keep the line numbers players' logs already know them by.
constexpr int STATE_LINE = 54;

}  // namespace

std::shared_ptr<AppState> AppStateError::create(App& app)
{
    return make<AppStateError>(app);
}

void AppStateError::init()
{
    img = std::make_shared<pf::display::Bitmap>(AssetManager::getBitmapData("media/gfx/ui/error.png"), true);
    img->setX(app.centerAsset(img->width()));
    img->setY(app.centerAsset(img->height(), false));
    addChild(img);

    const std::string font = "assets/fonts/ubuntip_lowres";
    error = std::make_shared<TextBox>(font + ".fnt", font + "_0.png");
    // The text's top depends on img's final y and height, so the picture must be placed first.
    error->write(Language::get("error"), img->y() + img->height() + TEXT_GAP);
    addChild(error);

    // Clear at first: the screen closes by fading it in.
    hide = Curtain::make(app.stageWidth, app.stageHeight);
    hide->setAlpha(0.0);
    addChild(hide);

    state = States::Wait;
}

void AppStateError::update()
{
    pf::sys::trace("AppStateError", STATE_LINE, nameOf(state));
    switch (state) {
    case States::Wait:
        // Leaving Wait before the tween starts stops later frames from starting a second fade
        // while the delay and the fade run.
        state = States::DoNothing;
        // End is set only when the fade to full opacity finishes, e.g. 6.0 + 0.5 = 6.5 seconds
        // after this frame.
        Curtain::fade(hide, 1.0, FADE_TIME, pf::tween::Quad::easeIn).delay(SHOW_TIME).onComplete([this] {
            state = States::End;
        });
        break;
    case States::End:
        // Set before the request, so it is made once even if this screen keeps getting updates.
        state = States::DoNothing;
        if (Screens::get().startGame == nullptr)
            throw pf::Failure("AppStateError: no start-game screen");
        app.setState(Screens::get().startGame);
        break;
    case States::DoNothing: break;
    }
}

std::string_view AppStateError::nameOf(States value)
{
    switch (value) {
    case States::DoNothing: return "DoNothing";
    case States::End: return "End";
    case States::Wait: return "Wait";
    }
    // Reached only by a value outside the three enumerators, e.g. one cast from an integer.
    return "";
}
