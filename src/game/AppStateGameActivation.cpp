// Activation on the playing screen: teleports, pairing the coloured masks, the change to
// the gathering, collecting the mean masks and the winning return to the start cell.

#include <utility>

#include "ParticleEngine/Flame.h"
#include "ParticleEngine/ParticleSystem.h"
#include "app/Curtain.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "app/TweenProxy.h"
#include "game/ActivationRules.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "level/ChapterRecord.h"
#include "level/ColorBar.h"
#include "level/LevelRecord.h"
#include "level/Map.h"
#include "level/SmallMap.h"
#include "level/StepsBar.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Random.h"
#include "platform/sys/Trace.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"
#include "platform/tween/Actuate.h"

namespace {

// Tween durations in seconds: teleport flash lift, flame rise, curtain close and lift, gathering
// fade, beginner gathering curtain, gathering text time, and the win music fade, curtain and white
// lift.
constexpr double TELEPORT_FLASH_OUT_SECONDS = 0.3;
constexpr double FLAME_RISE_SECONDS = 0.3;
constexpr double CURTAIN_CLOSE_SECONDS = 0.5;
constexpr double CURTAIN_LIFT_SECONDS = 0.4;
constexpr double GATHER_FADE_SECONDS = 1.2;
constexpr double GATHER_CURTAIN_BEGINNER_SECONDS = 0.3;
constexpr double GATHER_TEXT_TIME = 5.0;
constexpr double WIN_FADE_OUT_SECONDS = 0.5;
constexpr double WIN_CURTAIN_SECONDS = 0.7;
constexpr double WIN_FLASH_OUT_SECONDS = 0.3;

// Reads the saved slot on every call, so the answer follows the current slot's levelCount and is
// never cached.
bool beginner()
{
    return isBeginner(Save::slot().levelCount);
}

// The active height of a cell's flame; a cell without its preset keeps the flame where
// the mask is, and says so once.
double activeOffset(const Cell& cell)
{
    const auto preset = ParticleSystem::get(cell.particleSystem);
    if (!preset) {
        pf::sys::trace("AppStateGame", __LINE__, "No particle preset " + cell.particleSystem.value_or("null"));
        return 0.0;
    }
    // A preset without activeY also gives 0, the same height as a missing preset.
    return preset->activeY.value_or(0);
}

}  // namespace

// Three paths. A MADTELEPORT cell jumps to a random entry of the map's teleport order. A cell with
// a negative teleportId is activated. Any other cell jumps to the teleport nextTeleport picks
// after its own id.
void AppStateGame::playAction()
{
    const std::vector<std::int32_t>& order = map->getTelOrder();
    if (curCell->type.sameKind(CellType::MADTELEPORT())) {
        // Checked before the draw because an empty order leaves no entry to pick.
        if (order.empty())
            throw pf::Failure(unknownTeleportText(curCell->state.teleportId, chapter->key, curLevel->key));
        // The draw below the order's size is used as an index. For example, with order {4, 7, 9} a
        // draw of 1 teleports to id 7.
        state =
            Teleport{order[static_cast<std::size_t>(pf::sys::Random::below(static_cast<std::int32_t>(order.size())))]};
        return;
    }
    const std::int32_t own = curCell->state.teleportId;
    if (own < 0) {
        // Set before activateCell so that flagsOf reports an action in progress. The branches of
        // activateCell that end at once clear it again.
        currentlyPlayingAction = true;
        activateCell();
        return;
    }
    // An empty result means the cell's own id has no successor in the order, and it is raised as a
    // Failure naming the chapter and level.
    const std::optional<std::int32_t> target = nextTeleport(order, own);
    if (!target)
        throw pf::Failure(unknownTeleportText(own, chapter->key, curLevel->key));
    // Only the state changes here; handle(Teleport) makes the jump when its turn comes.
    state = Teleport{*target};
}

void AppStateGame::handle(const Teleport& s)
{
    std::shared_ptr<Cell> target = map->getTeleport(s.id);
    if (!target)
        throw pf::Failure(unknownTeleportText(s.id, chapter->key, curLevel->key));
    // curCell is replaced before the flash starts, because flashToCurrentCell's callback draws
    // curCell once the white is full. The new cell therefore appears under the white.
    curCell = std::move(target);
    // Clears the old cell's exit indicators before the new cell is drawn.
    smallMap->reset();
    state = flashToCurrentCell(TELEPORT_FLASH_OUT_SECONDS);
}

void AppStateGame::activateCell()
{
    // Branches that break out of the switch (BonusWin and a winning StartCell) go on to the win
    // flash below. Every other branch returns and owns the state itself.
    switch (activationOf(*curCell, {timeUp, playRainbow, gathering})) {
    case Activation::Nothing: return;
    case Activation::BonusWin: Sound::start(); break;
    case Activation::StartCell:
        // When the start cell does not win yet, the action simply ends and input is accepted
        // again.
        if (!startCellWins(gathering, requiredFire, stepsBar->checkLoose())) {
            currentlyPlayingAction = false;
            return;
        }
        // Only outside rainbow play is the countdown stopped here; cleanup follows the same rule.
        if (!playRainbow) {
            timer->stop();
            // A pause still pending would let the bar count again during the win.
            timer->dropPause();
        }
        // The theme fades over 0.5 s while the flash runs.
        Sound::fadeOutTheme(true, WIN_FADE_OUT_SECONDS);
        Sound::start();
        break;
    case Activation::Collect: collectMean(); return;
    // An idle start cell during the gathering returns straight to ChooseMove with the action
    // cleared.
    case Activation::GatherIdle:
        currentlyPlayingAction = false;
        state = ChooseMove{};
        return;
    case Activation::Ignore: currentlyPlayingAction = false; return;
    case Activation::Pair: pairColor(); return;
    }
    // The win flash: white, then black behind it, then the white goes.
    state = BlankFlash{[this] {
        // Runs once the white is full. The black curtain rises under it over 0.7 s, then the white
        // fades over 0.3 s after FLASH_OUT_DELAY, revealing black.
        Curtain::fade(hide, 1.0, WIN_CURTAIN_SECONDS, pf::tween::Quad::easeOut).onComplete([this] {
            pf::tween::Actuate::tween(blank, WIN_FLASH_OUT_SECONDS, {{"alpha", 0.0}})
                .delay(FLASH_OUT_DELAY)
                .ease(pf::tween::Quad::easeOut)
                .onComplete([this] {
                    // Cleared only at the very end, so no input acts during the whole win flash.
                    currentlyPlayingAction = false;
                    state = Win{};
                });
        });
    }};
}

void AppStateGame::pairColor()
{
    // A null pointer is passed when no cell is selected yet.
    switch (pairStep(lastActivated.get(), *curCell)) {
    case PairStep::Reselect:
        // The earlier selection is dropped: its cell is no longer active, and the colour bar is
        // updated with false for the current cell's picture.
        lastActivated->state.active = false;
        lastActivated = nullptr;
        colorBar->update(false, curCell->pic);
        uilayer->render();
        // Falls through so that the new cell is selected exactly as a first pick would be.
        [[fallthrough]];
    case PairStep::Select:
        curCell->state.active = true;
        if (beginner())
            help->write(Language::get("find_pair"), app.stageHeight - HELP_ABOVE_BOTTOM);
        // Remembered so that the next activation can pair with this cell.
        lastActivated = curCell;
        Sound::flame();
        // found is false, so the help line written just above stays up after the flame.
        state = FlameUp{false, ChooseMove{}};
        return;
    // Both cells are marked ok and the colour is confirmed on the bar.
    case PairStep::Pair:
        curCell->state.active = true;
        curCell->state.ok = true;
        lastActivated->state.ok = true;
        colorBar->confirmColor(curCell->pic);
        // When the bar reports every colour done, the countdown stops at once, before the flame
        // rises.
        if (colorBar->checkWin())
            timer->stop();
        // Cleared so that the next pick starts a new pair.
        lastActivated = nullptr;
        Sound::flameup();
        // found is true, so the flame clears the help line and afterFlame sees a pair.
        state = FlameUp{true, ChooseMove{}};
        return;
    }
}

void AppStateGame::collectMean()
{
    curCell->state.active = true;
    // Records the collection on the steps bar before checkLoose is asked.
    stepsBar->loose();
    uilayer->render();
    // The last mean mask while the bar is still shown. Hiding the bar just below keeps this branch
    // from running twice.
    if (stepsBar->checkLoose() && stepsBar->visible()) {
        updateSmallMap();
        Sound::flameup();
        stepsBar->setVisible(false);
        currentlyPlayingAction = true;
        // Non-beginners get no curtain and no text: only the flame, then ChooseMove.
        if (!beginner()) {
            updateSmallMap();
            state = FlameUp{false, ChooseMove{}};
            return;
        }
        // The countdown holds from the curtain's start until the player can move again.
        timer->stop();
        timer->dropPause();
        // foundAll runs when the curtain has closed, after 0.5 s.
        Curtain::fade(hide, 1.0, CURTAIN_CLOSE_SECONDS, pf::tween::Quad::easeIn).onComplete([this] { foundAll(); });
        Sound::mean();
        updateSmallMap();
        // The found-all text takes over from here: no move may slip in before it.
        state = FlameUp{false, DoNothing{}};
        return;
    }
    // An ordinary collection: a grumble, then back to choosing a move.
    Sound::mean();
    updateSmallMap();
    state = FlameUp{false, ChooseMove{}};
}

void AppStateGame::foundAll()
{
    // Guarded by the preset lookup, so activeOffset never traces here; without a mask the flame is
    // left where it is.
    if (ParticleSystem::get(curCell->particleSystem) && curMask)
        flame->setY(curMask->y() + activeOffset(*curCell));
    // The nested states name the steps in turn: the found-all text, continue, a 0.4 s curtain
    // lift, the timer restart that matches collectMean's stop, then ChooseMove.
    state = NextIntro{Texts{{Language::get("found_all_masks")}},
                      Continue{RemoveCurtain{RestartTimer{ChooseMove{}}, CURTAIN_LIFT_SECONDS}}};
}

void AppStateGame::handle(const FlameUp& s)
{
    updateSmallMap();
    // DoNothing while the flame rises, so inputStateOf sees Other and no move is chosen.
    state = DoNothing{};
    // The mask's y, or the flame's own y when there is no mask, plus the active offset. For
    // example, a mask at 300 with activeY -40 gives 260.
    const double target = (curMask ? curMask->y() : flame->y()) + activeOffset(*curCell);
    const TweenProxy proxy(
        *this, [this](const pf::display::Sprite& sprite) { flame->setY(sprite.y()); }, 1.0, 0.0, flame->y());
    proxy.tween(FLAME_RISE_SECONDS, {{"y", target}})
        .ease(pf::tween::Quad::easeIn)
        .onComplete(proxy.removing([this, found = s.found, next = s.next] {
            // Once time is up the bar, help line and next state are all left alone.
            if (timeUp)
                return;
            // The colour bar shows the current cell's active state for its picture.
            colorBar->update(curCell->state.active, curCell->pic);
            uilayer->render();
            if (found)
                help->write("", app.stageHeight - HELP_ABOVE_BOTTOM);
            // The found-all curtain is closing and will say what comes next.
            if (next->is<DoNothing>())
                return;
            // afterFlame receives whether a pair was found, whether all colours are done, and
            // whether the map uses time.
            switch (afterFlame(found, colorBar->checkWin(), map->useTime())) {
            case AfterFlame::Gather: state = Gather{Language::get("gather")}; return;
            // Gathering starts at once without the haiku. Beginners also get the back-to-start
            // text under a closed curtain.
            case AfterFlame::GatherAtOnce:
                state = DoNothing{};
                gathering = true;
                if (!beginner()) {
                    continueWith(Continue{ChooseMove{}});
                    return;
                }
                Curtain::fade(hide, 1.0, CURTAIN_CLOSE_SECONDS, pf::tween::Quad::easeIn).onComplete([this] {
                    state = NextIntro{Texts{{Language::get("backtostart")}},
                                      RemoveCurtain{Continue{ChooseMove{}}, CURTAIN_LIFT_SECONDS}};
                });
                return;
            case AfterFlame::Continue:
                // The countdown resumes only during the gathering.
                if (gathering)
                    timer->resume();
                continueWith(Continue{next});
                return;
            }
        }));
}

void AppStateGame::handle(const Gather& s)
{
    state = DoNothing{};
    Sound::fadeOutTheme(true, GATHER_FADE_SECONDS);
    // Beginners get a 0.3 s curtain and then 5 s of the gathering text; others get a 1.2 s curtain
    // and go straight to StartGather.
    const bool shortFade = beginner();
    Curtain::fade(hide, 1.0, shortFade ? GATHER_CURTAIN_BEGINNER_SECONDS : GATHER_FADE_SECONDS,
                  pf::tween::Quad::easeOut)
        .onComplete([this, shortFade, text = s.text] {
            haikuPlayed = true;
            if (shortFade)
                state = ShowText{text, GATHER_TEXT_TIME, StartGather{}};
            else
                state = StartGather{};
            // The new theme starts at 0.0 here; StartGather fades it in.
            Sound::playTheme("time_to_wake_up", 0.0);
        });
}

void AppStateGame::handle(const StartGather&)
{
    state = DoNothing{};
    Sound::fadeInTheme();
    // While the curtain lifts over 0.5 s, the timer's alpha is one minus the curtain's. For
    // example, a curtain at 0.25 shows the timer at 0.75.
    Curtain::fade(hide, 0.0, CURTAIN_CLOSE_SECONDS, pf::tween::Quad::easeIn)
        .onUpdate([this] { timer->setAlpha(1.0 - hide->alpha()); })
        .onComplete([this] {
            // Set only when the lift completes, so the gathering rules apply from the first move
            // after it.
            gathering = true;
            // The steps bar and countdown start only when requiredFire is positive.
            if (requiredFire > 0) {
                stepsBar->setVisible(true);
                timer->start();
            }
            currentlyPlayingAction = false;
            continueWith(Continue{ChooseMove{}});
        });
}
