/*
 * Runs the playing screen once per frame, in a fixed order: update first leaves a failed set-up,
 * then runs the level timer, then forces the time-out state, and only then dispatches the current
 * state to its handle overload. States link through their next members. A handler either sets the
 * following state at once, or it parks the screen in DoNothing or VoidState and sets the next
 * state later from a tween's completion. A text sequence runs NextIntro, ShowText and WaitText,
 * taking one text on each pass. Notices go through DisplayInfo, which shares canDisplayInfo and
 * notice_ with dropNotice. continueWith keeps a time-out from being overwritten by a return to
 * play.
 */
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/Screens.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "app/TweenProxy.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "platform/display/Sprite.h"
#include "platform/sys/Trace.h"
#include "platform/tween/Actuate.h"

namespace {

// Handed to each ShowText as its display time.
constexpr double SHOWN_TEXT_TIME = 11.0;
constexpr double HIDE_TEXT_SECONDS = 0.5;
constexpr double INFO_FADE_SECONDS = 0.4;
// Length of the music fade when the timer runs out.
constexpr double TIME_UP_FADE_SECONDS = 0.1;

}  // namespace

double displayInfoHold(double delay)
{
    // For example, a delay of 1.0 gives a hold of 1.4 before the 0.4 s fade starts.
    return delay + INFO_FADE_SECONDS;
}

AppStateGame::Texts AppStateGame::textsOf(const std::optional<std::vector<std::string>>& list)
{
    // A missing list stays nullopt rather than becoming empty; NextIntro passes over both in the
    // same way.
    if (!list)
        return std::nullopt;
    return std::vector<pf::sys::NullableText>(list->begin(), list->end());
}

void AppStateGame::update()
{
    if (!initDone) {
        // This runs on every frame while set-up has failed; leaving_ makes the screen change
        // happen only once.
        leaveFailedSetUp();
        return;
    }
    // When countDown has just set TimeUp, the frame ends, so the time-out is handled on the next
    // frame.
    if (countDown())
        return;
    // A time-out always wins over what a completion set since the last frame.
    if (timeUp && !launchedTimeUp)
        state = TimeUp{};
    takeKeptInput();
    // The handler may replace `state`, so it works on a copy.
    const States current = state;
    std::visit([this](const auto& s) { handle(s); }, static_cast<const States::variant&>(current));
}

void AppStateGame::leaveFailedSetUp()
{
    if (leaving_)
        return;
    leaving_ = true;
    pf::sys::trace("AppStateGame", __LINE__, "The level cannot be set up: " + initFailure.value_or("unknown failure"));
    next(Screens::get().startGame);
}

bool AppStateGame::countDown()
{
    // A pending pause is watched even while the bar is still, so it runs out on time.
    if (playRainbow || timeUp || !timer || !(timer->started || timer->pause))
        return false;
    timer->update();
    if (!timer->done)
        return false;
    Sound::fadeOutTheme(true, TIME_UP_FADE_SECONDS, 0.0, 0.0, 0.0);
    state = TimeUp{};
    timeUp = true;
    return true;
}

void AppStateGame::continueWith(const States& next)
{
    // After a time-out, returns to play are refused so they cannot replace TimeUp; other states,
    // such as EndGame, still go through.
    if (timeUp && (next.is<ChooseMove>() || next.is<Continue>()))
        return;
    state = next;
}

void AppStateGame::handle(const Continue& s)
{
    help->write("", app.stageHeight - HELP_ABOVE_BOTTOM);
    updateSmallMap();
    currentlyPlayingAction = false;
    state = *s.next;
}

void AppStateGame::handle(const RestartTimer& s)
{
    currentlyPlayingAction = false;
    keypressed = false;
    timer->resume();
    state = *s.next;
}

void AppStateGame::handle(const NextIntro& s)
{
    help->write("", app.stageHeight - HELP_ABOVE_BOTTOM);
    // bypassTexts skips the whole remaining list, not only the current text.
    if (!s.texts || s.texts->empty() || bypassTexts) {
        state = *s.next;
        return;
    }
    // The list shrinks by one on each pass: with three texts, the first is shown and NextIntro
    // keeps two; when the list is empty, s.next follows.
    std::vector<pf::sys::NullableText> rest(s.texts->begin() + 1, s.texts->end());
    state = ShowText{s.texts->front(), SHOWN_TEXT_TIME, NextIntro{std::move(rest), s.next}};
}

void AppStateGame::handle(const ShowText& s)
{
    // A notice still on screen would overlap the text, so it is removed first.
    dropNotice();
    textBox->write(s.text);
    state = WaitText{s.next};
    textBox->setAlpha(1.0);
    textBox->update();
    if (!haikuPlayed) {
        Sound::haiku();
        haikuPlayed = true;
    }
}

void AppStateGame::handle(const WaitText&) {}

void AppStateGame::handle(const HideText& s)
{
    state = VoidState{};
    // From 0 to 0: the text goes at the first step and the rest is a pause.
    const TweenProxy proxy(*this, TweenProxy::alphaInto({textBox}), 0.0);
    proxy.tween(HIDE_TEXT_SECONDS, {{"alpha", 0.0}})
        .ease(pf::tween::Quad::easeIn)
        .onComplete(proxy.removing([this, next = s.next] {
            currentlyPlayingAction = false;
            continueWith(*next);
        }));
}

void AppStateGame::handle(const DisplayInfo& s)
{
    // The next state is set before the guard, so while another notice is showing this one is
    // dropped but play still moves on.
    const double hold = displayInfoHold(s.delay);
    state = *s.next;
    if (!canDisplayInfo)
        return;
    canDisplayInfo = false;
    const TweenProxy proxy(*this, TweenProxy::alphaInto({timeBox}), 1.0);
    // notice_ lets dropNotice stop and remove this proxy before its completion runs.
    notice_ = proxy.sprite();
    timeBox->write(s.text, TIMEBOX_Y);
    timeBox->setAlpha(0.0);
    timeBox->setVisible(true);
    proxy.tween(INFO_FADE_SECONDS, {{"alpha", 0.0}})
        .ease(pf::tween::Quad::easeIn)
        .delay(hold)
        .onComplete(proxy.removing([this] {
            notice_ = nullptr;
            timeBox->setVisible(false);
            timeBox->setAlpha(1.0);
            canDisplayInfo = true;
        }));
}

void AppStateGame::dropNotice()
{
    if (!notice_)
        return;
    // Stopping the tween keeps its completion from running later; the lines after it restore the
    // same resting state that the completion would.
    pf::tween::Actuate::stop(notice_);
    removeChild(notice_);
    notice_ = nullptr;
    timeBox->setVisible(false);
    timeBox->setAlpha(1.0);
    canDisplayInfo = true;
}

void AppStateGame::handle(const EndGame& s)
{
    // DoNothing makes next run only once, even if more frames run before the screen changes.
    state = DoNothing{};
    next(s.screen);
}

void AppStateGame::handle(const DoNothing&) {}

void AppStateGame::handle(const VoidState&) {}
