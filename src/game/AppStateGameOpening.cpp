// The level opening of the playing screen: first-play face, new-mask
// presentation, music, introduction texts, level number, the curtain lifting
// and the start of play.

#include <string>
#include <vector>

#include "app/App.h"
#include "app/Com.h"
#include "app/Curtain.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "app/TweenProxy.h"
#include "game/AppStateGame.h"
#include "game/MaskAtlas.h"
#include "game/OpeningRules.h"
#include "level/Cell.h"
#include "level/LevelRecord.h"
#include "level/Map.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Value.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"
#include "platform/tween/Easing.h"

namespace {

// Durations in seconds, used as tween lengths and delays: a face takes 0.5 in, a 2.0 hold (the
// fade-out's delay) and 0.5 out, 3.0 in all; a new mask takes 0.5 + 8.0 + 0.5 = 9.0; the level
// number takes 0.5 + 0.8 + 0.3 = 1.6.
constexpr double PICTURE_FADE_IN = 0.5;
constexpr double PICTURE_FADE_OUT = 0.5;
constexpr double FACE_HOLD = 2.0;
constexpr double NEW_MASK_HOLD = 8.0;
constexpr double NUMBER_FADE_IN = 0.5;
constexpr double NUMBER_HOLD = 0.8;
constexpr double NUMBER_FADE_OUT = 0.3;
constexpr double CURTAIN_DELAY = 0.1;
constexpr double OPENING_CURTAIN_SECONDS = 1.0;
// Subtracted from the stage height to place the mask description; the help line is later cleared
// at the height that HELP_ABOVE_BOTTOM gives instead.
constexpr double DESCRIPTION_ABOVE_BOTTOM = 100.0;
// Passed as the DisplayInfo delay, and displayInfoHold adds the 0.4 s fade to it, so the start
// hint stays for 1.4 s before it fades.
constexpr double START_HINT_DELAY = 1.0;

using Game = AppStateGame;

// A picture of the opening at the centre, faded in over the curtain, held and
// faded out.
std::shared_ptr<pf::tiles::TileSprite> addCentrePicture(Game& screen, const std::string& frame)
{
    // The sprite starts fully transparent so this render shows nothing; the caller's tween raises
    // the alpha, and the caller removes the sprite from chapGroup through the returned pointer.
    auto picture = std::make_shared<pf::tiles::TileSprite>(frame);
    picture->setX(screen.app.centerX);
    picture->setY(screen.app.centerY);
    picture->setAlpha(0.0);
    screen.chapGroup->addChild(picture);
    screen.chaplayer->render();
    return picture;
}

}  // namespace

// The very first play skips the new-mask check entirely. Calling getStartState while building a
// state starts its theme at once, before any introduction text.
void AppStateGame::setStartState()
{
    if (Save::isVeryFirstPlay()) {
        // A missing array is not treated as empty: it goes on to the face, and NextIntro passes
        // over the absent texts.
        const auto texts = Language::getArray("it");
        // An empty introduction is skipped, and asked for again at the next run.
        if (texts && texts->empty()) {
            state = getStartState();
            return;
        }
        // Runs as the face's onDone, after the face has faded and before the next state, so the
        // first-play flag is saved only once the face has been seen.
        auto seen = [] {
            Save::slot().firstPlay = false;
            Save::saveSettings();
        };
        state = NextIntro{textsOf(texts), ShowFace{MaskAtlas::frameOfIcon("neutral", App::HD), getStartState(), seen}};
        return;
    }
    const std::vector<CellType> kinds = map->getTypes();
    // Only one kind is introduced per opening: the kind that firstNewKind returns from the map's
    // kinds, using Save::existMask as its test. Start later calls Save::addMask, which feeds this
    // test on later runs.
    if (const auto kind = firstNewKind(kinds, [](const CellType& k) { return Save::existMask(k); })) {
        state = NewMaskIntro{*kind};
        return;
    }
    state = getStartState();
}

AppStateGame::States AppStateGame::getStartState()
{
    // Every path ends with the curtain lifting over 1 s and then Start. A rainbow run skips the
    // level number and uses the shadow or rainbow introduction.
    const States opening = RemoveCurtain{Start{}, OPENING_CURTAIN_SECONDS};
    if (playRainbow) {
        Sound::playTheme("main", 0.0);
        Sound::fadeInTheme();
        return NextIntro{textsOf(Language::getArray(Save::isShadow() ? "intro_shadow" : "intro_rainbow")), opening};
    }
    Sound::playTheme("space_kanun", 0.0);
    Sound::fadeInTheme();
    const States numbered = LevelNumber{opening};
    // With no intro key, a missing array or an empty one, only the number is shown before the
    // curtain.
    if (!curLevel->intro)
        return numbered;
    Texts texts = textsOf(Language::getArray(*curLevel->intro));
    if (!texts || texts->empty())
        return numbered;
    // Start checks the same tally again and may also show a line from "tutorial_seenStart" as a
    // notice.
    if (startHintDue(Save::slot().curTutorial.seenStart))
        texts->push_back(Language::getRandomValue("tutorial_seenStart"));
    return NextIntro{std::move(texts), numbered};
}

void AppStateGame::handle(const ShowFace& s)
{
    // update dispatches the state every frame, so without DoNothing a new face would be added on
    // each frame while the tweens run.
    state = DoNothing{};
    const auto face = addCentrePicture(*this, s.name);
    Sound::haiku();
    const auto render = [layer = chaplayer] { layer->render(); };
    const TweenProxy proxy(*this, TweenProxy::alphaInto(face, render), 0.0);
    // The fade-out is chained from the fade-in's completion and waits FACE_HOLD first. The proxy,
    // face and state are captured by value, so they outlive this call.
    proxy.tween(PICTURE_FADE_IN, {{"alpha", 1.0}}).ease(pf::tween::Quad::easeIn).onComplete([this, proxy, face, s] {
        proxy.tween(PICTURE_FADE_OUT, {{"alpha", 0.0}})
            .ease(pf::tween::Quad::easeOut)
            .delay(FACE_HOLD)
            .onComplete([this, proxy, face, s] {
                proxy.remove();
                chapGroup->removeChild(face);
                uilayer->render();
                // onDone runs before continueWith, so its save is done even if a time-out then
                // refuses the next state.
                if (s.onDone)
                    s.onDone();
                continueWith(*s.next);
            });
    });
}

void AppStateGame::handle(const NewMaskIntro& s)
{
    state = DoNothing{};
    const std::string icon = Com::getTypeIcon(s.type);
    Sound::haiku();
    pf::sys::ValueMap names;
    // A missing gallery name or "introducing" text gives an empty string instead of failing.
    names.set("n", Language::get("gallery_" + icon).value_or(""));
    timeBox->write(Language::format(Language::get("introducing").value_or(""), names), TIMEBOX_Y);
    timeBox->setVisible(true);
    help->write(Language::get("desc_" + icon), app.stageHeight - DESCRIPTION_ABOVE_BOTTOM);
    const auto mask = addCentrePicture(*this, MaskAtlas::frameOf(s.type, App::HD));
    const auto render = [layer = chaplayer] { layer->render(); };
    const TweenProxy proxy(*this, TweenProxy::alphaInto(mask, render), 0.0);
    proxy.tween(PICTURE_FADE_IN, {{"alpha", 1.0}}).ease(pf::tween::Quad::easeIn).onComplete([this, proxy, mask] {
        // The mask and its title fade out together; the description stays to
        // the end.
        const TweenProxy out(
            *this,
            [this, mask](const pf::display::Sprite& p) {
                mask->setAlpha(p.alpha());
                timeBox->setAlpha(p.alpha());
                timeBox->update();
                chaplayer->render();
            },
            1.0);
        proxy.remove();
        out.tween(PICTURE_FADE_OUT, {{"alpha", 0.0}})
            .ease(pf::tween::Quad::easeOut)
            .delay(NEW_MASK_HOLD)
            .onComplete([this, out, mask] {
                // The fade left the time box at alpha 0. It is returned to alpha 1 and hidden, the
                // same resting state that dropNotice and the DisplayInfo completion restore.
                help->write("", app.stageHeight - HELP_ABOVE_BOTTOM);
                timeBox->write("", TIMEBOX_Y);
                timeBox->setAlpha(1.0);
                timeBox->setVisible(false);
                timeBox->update();
                out.remove();
                chapGroup->removeChild(mask);
                uilayer->render();
                // getStartState is called only here, so the theme starts after the new mask is
                // gone.
                continueWith(getStartState());
            });
    });
}

// Blocks other states for 1.6 s. levelnumber is null after this handler, so the number is shown
// only once per screen.
void AppStateGame::handle(const LevelNumber& s)
{
    state = DoNothing{};
    Sound::haiku();
    const TweenProxy proxy(*this, TweenProxy::alphaInto({levelnumber}), 0.0);
    proxy.tween(NUMBER_FADE_IN, {{"alpha", 1.0}}).ease(pf::tween::Quad::easeOut).onComplete([this, proxy, s] {
        proxy.tween(NUMBER_FADE_OUT, {{"alpha", 0.0}})
            .ease(pf::tween::Quad::easeIn)
            .delay(NUMBER_HOLD)
            .onComplete([this, proxy, s] {
                proxy.remove();
                removeChild(levelnumber);
                levelnumber = nullptr;
                continueWith(*s.next);
            });
    });
}

void AppStateGame::handle(const RemoveCurtain& s)
{
    state = DoNothing{};
    // The curtain goes to alpha 0 over s.time, 1 s in the opening, after a 0.1 s delay.
    Curtain::fade(hide, 0.0, s.time, pf::tween::Quad::easeOut).delay(CURTAIN_DELAY).onComplete([this, next = s.next] {
        continueWith(*next);
    });
}

void AppStateGame::handle(const Start&)
{
    drawCell(std::nullopt, std::nullopt, gathering);
    updateSmallMap();
    uilayer->render();
    // The bump bars stand in line with the mask.
    hblock->setX(curMask->x());
    vblock->setY(curMask->y());
    // Records the current cell's kind as a met mask. The new-mask test in setStartState reads this
    // on later runs.
    Save::addMask(curCell->type);
    SaveTutorial& tutorial = Save::slot().curTutorial;
    // seen is the tally from before this start, which is the value startHintDue was given in
    // getStartState.
    const std::int32_t seen = tutorial.seenStart;
    tutorial.seenStart = seen + 1;
    if (!startHintDue(seen) || playRainbow) {
        state = ChooseMove{};
        return;
    }
    // This handler saves only on the hint path.
    Save::saveSettings();
    // DisplayInfo sets ChooseMove as the state at once, so play begins while the hint shows.
    state = DisplayInfo{Language::getRandomValue("tutorial_seenStart"), ChooseMove{}, START_HINT_DELAY};
    // The first-step help is written once and then stays until a later handler clears the help
    // line.
    if (tutorial.firstStep) {
        tutorial.firstStep = false;
        Save::saveSettings();
        help->write(Language::get("tutorial_firstStep"), app.stageHeight - HELP_ABOVE_BOTTOM);
    }
}
