// The cell rules of the playing screen: what each kind of cell does when the mask has slid
// onto it, the iron cell's hold on a mask leaving it, the return to the start and the forced
// move of an auto cell.

#include "app/Elapsed.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "app/TweenProxy.h"
#include "game/AppStateGame.h"
#include "game/ArrivalRules.h"
#include "game/LevelTimer.h"
#include "level/Map.h"
#include "level/SmallMap.h"
#include "level/StepsBar.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Random.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tween/Actuate.h"

namespace {

// Durations in seconds: tutorial text delay, return flash lift, eject white fade, pause before a
// forced auto move, iron hold, and delay before the iron release text.
constexpr double TUTORIAL_DELAY = 1.0;
constexpr double RETURN_FADE_SECONDS = 1.0;
constexpr double EJECT_FADE_SECONDS = 0.4;
constexpr double AUTO_WAIT_SECONDS = 0.7;
constexpr double IRON_HOLD_SECONDS = 2.0;
constexpr double IRON_RELEASE_DELAY = 0.1;

}  // namespace

// Runs when slideIn has brought the mask to the centre. It counts the mask, restores the panels
// that moveMask hid, then applies the arrival rule.
void AppStateGame::arrive()
{
    if (timeUp)
        return;
    // Re-enables keys, which moveMask locked at the start of the move.
    keypressed = false;
    Save::addMask(curCell->type);
    updateSmallMap();
    colorGroup->setVisible(true);
    // During the gathering the steps bar comes back only while mean masks remain to collect.
    if (gathering && requiredFire > 0 && !stepsBar->checkLoose())
        stepsBar->setVisible(true);
    uilayer->render();

    SaveTutorial& tutorial = Save::slot().curTutorial;
    const Tally tally = tallyOf(curCell->type);
    // tallyBefore stays 0 for a cell kind without a tutorial counter.
    ArrivalFacts facts{playRainbow, gathering, curCell->state.active, 0};
    if (tally != Tally::None)
        facts.tallyBefore = tallyField(tutorial, tally);
    const ArrivalRule rule = arrivalRule(curCell->type, facts);
    // The counter is written back as the old value plus one; for example, 2 becomes 3.
    if (rule.tally != Tally::None)
        tallyField(tutorial, rule.tally) = facts.tallyBefore + 1;

    switch (rule.effect) {
    case ArrivalEffect::ChooseMove: state = ChooseMove{}; return;
    case ArrivalEffect::Tutorial: {
        // The updated counter is saved before the tutorial text shows.
        Save::saveSettings();
        const TutorialText text = tutorialText(rule.tally);
        state = DisplayInfo{text.random ? Language::getRandomValue(text.key) : Language::get(text.key), ChooseMove{},
                            TUTORIAL_DELAY};
        if (text.helpLine)
            help->write(Language::get("activate"), app.stageHeight - HELP_ABOVE_BOTTOM);
        return;
    }
    case ArrivalEffect::Broken: state = DisplayInfo{Language::getRandomValue("mode_broken"), ChooseMove{}, 0.0}; return;
    case ArrivalEffect::Weird:
        // Only some draws below WEIRD_DRAWS switch weird mode on; the rest behave like an ordinary
        // cell.
        if (!weirdSwitchesOn(pf::sys::Random::below(WEIRD_DRAWS))) {
            state = ChooseMove{};
            return;
        }
        Sound::mean();
        // weirdMode makes getNextCell draw fake cells from now on.
        weirdMode = true;
        curCell->state.active = true;
        state = DisplayInfo{Language::get("mode_weird"), ChooseMove{}, 0.0};
        return;
    case ArrivalEffect::BackToStart:
        Sound::mean();
        state = DisplayInfo{Language::get("mode_backtostart"), BackToStart{}, 0.0};
        return;
    case ArrivalEffect::Eject:
        Sound::mean();
        state = BlankFlash{[this] {
            cleanup();
            // cleanup stops the bar; a pause still pending would start it again.
            timer->dropPause();
            // The curtain is set black instantly under the white, so the 0.4 s white fade reveals
            // black rather than the level.
            hide->setAlpha(1.0);
            pf::tween::Actuate::tween(blank, EJECT_FADE_SECONDS, {{"alpha", 0.0}})
                .ease(pf::tween::Quad::easeOut)
                .onComplete([this] {
                    if (!timeUp)
                        state = Eject{};
                });
        }};
        return;
    case ArrivalEffect::Auto: {
        Sound::mean();
        const std::shared_ptr<IndexEntry> entry = map->getCell(curCell->idx);
        // A cell missing from the grid gives an empty exit list.
        const auto exits = entry ? autoExits(*entry) : decltype(autoExits(IndexEntry{})){};
        smallMap->reset();
        maplayer->render();
        // No way out (the broken cell behind it is gone): the mask stays.
        if (exits.empty()) {
            state = ChooseMove{};
            return;
        }
        // A random exit is chosen; its move and target index drive the forced move.
        const auto [move, idx] =
            exits[static_cast<std::size_t>(pf::sys::Random::below(static_cast<std::int32_t>(exits.size())))];
        // The red indicator for the chosen exit shows only when difficulty and replay allow it.
        if (autoShowsRed(Save::slot().settings.difficultyLevel, replay)) {
            switch (move) {
            case MOVE::MOVE_LEFT: smallMap->left(true); break;
            case MOVE::MOVE_RIGHT: smallMap->right(true); break;
            case MOVE::MOVE_UP: smallMap->up(true); break;
            case MOVE::MOVE_DOWN: smallMap->down(true); break;
            }
            maplayer->render();
        }
        state = AutoMove{move, idx};
        return;
    }
    case ArrivalEffect::Pause:
        Sound::haiku();
        state = DisplayInfo{Language::get("mode_pause"), ChooseMove{}, 0.0};
        // The pause is made after the text state is set.
        timer->makePause();
        return;
    }
}

// Returns true while the mask must stay. The first attempt starts a 2 s clock and shows the iron
// text. Later attempts are held until the clock runs out; the attempt after that resets the cell
// and lets the move go on.
bool AppStateGame::ironHolds()
{
    if (curCell->type != CellType::IRON())
        return false;
    // Every attempt to leave an iron cell grumbles, the one that succeeds included.
    Sound::mean();
    Save::addMask(curCell->type);
    if (!curCell->state.active) {
        Elapsed::start(IRON_HOLD_SECONDS);
        state = DisplayInfo{Language::get("mode_iron"), WaitIron{}, 0.0};
        curCell->state.active = true;
        // Red indicators show that the exits are held.
        updateSmallMap(true);
        return true;
    }
    if (!Elapsed::done())
        return true;
    updateSmallMap();
    curCell->state.active = false;
    return false;
}

void AppStateGame::handle(const WaitIron&)
{
    // Polled on each handle call; it waits until the clock has started and run out.
    if (!Elapsed::started || !Elapsed::done())
        return;
    updateSmallMap();
    state = DisplayInfo{Language::get("mode_iron_ok"), ChooseMove{}, IRON_RELEASE_DELAY};
}

void AppStateGame::gatherRule(Cell& cell)
{
    // getNextCell applies this only to real cells reached by an ordinary move.
    turnMeanInGathering(cell, gathering);
}

void AppStateGame::handle(const BackToStart&)
{
    curCell = map->getStart();
    smallMap->reset();
    maplayer->render();
    // The flash lifts over 1 s on the start cell.
    state = flashToCurrentCell(RETURN_FADE_SECONDS);
}

void AppStateGame::handle(const AutoMove& s)
{
    state = DoNothing{};
    // The tween is only a pause before the forced move.
    const TweenProxy proxy(*this, nullptr, 0.0);
    // The alpha tween has no update callback, so it only measures 0.7 s; a time-out during the
    // wait cancels the move.
    proxy.tween(AUTO_WAIT_SECONDS, {{"alpha", 1.0}}).onComplete(proxy.removing([this, move = s.move, idx = s.idx] {
        if (!timeUp)
            moveTowards(move, idx);
    }));
}
