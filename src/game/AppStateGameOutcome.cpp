// How a run of the playing screen ends: a win writes the progress, a time-out and an
// ejection write nothing; each shows its text on the black screen and hands over.

#include "app/Curtain.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "app/TweenProxy.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "game/OutcomeRules.h"
#include "level/Chapter.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Value.h"
#include "platform/tween/Actuate.h"

namespace {

// Seconds: the win curtain takes 0.5; the time-out text holds 3.0 and then fades over 0.7, 3.7 in
// all; an ejection fades the music over 0.5 and the curtain over 0.3.
constexpr double OUTCOME_CURTAIN_SECONDS = 0.5;
constexpr double TIME_UP_TEXT_SECONDS = 3.0;
constexpr double TIME_UP_FADE_SECONDS = 0.7;
constexpr double EJECT_MUSIC_SECONDS = 0.5;
constexpr double EJECT_CURTAIN_SECONDS = 0.3;

// The text of a replay's result, its difference in steps filled in.
pf::sys::NullableText replayText(const ReplayOutcome& outcome)
{
    // A missing text, or a Same result, is returned unformatted. Otherwise outcome.n is put into
    // the "n" field of the text.
    const pf::sys::NullableText text = Language::get(outcome.textKey);
    if (!text || outcome.result == ReplayResult::Same)
        return text;
    pf::sys::ValueMap fields;
    fields.set("n", pf::sys::Value(outcome.n));
    return Language::format(*text, pf::sys::Value(std::move(fields)));
}

// The catalogue in use, or none when no catalogue is selected.
const ChapterList* catalogueInUse()
{
    // Both the file name and the chapter table must be present. Otherwise there is no catalogue,
    // and Win keeps the current position.
    if (!Chapter::currentFile || !Chapter::allChapters)
        return nullptr;
    return Chapter::allChapters->get(*Chapter::currentFile);
}

}  // namespace

// There are three exclusive paths: a replay compares and may store its steps; a rainbow run marks
// the bonus done; a quest win adds a record, may move the position and may open the bonus.
void AppStateGame::handle(const Win&)
{
    help->write("", app.stageHeight - HELP_ABOVE_BOTTOM);
    SaveSlot& slot = Save::slot();

    if (replay) {
        const ReplayOutcome outcome = replayOutcome(storedRecord(slot.record, levelIdx), steps);
        // Better than the stored count means a count was stored: levelIdx is in the list.
        if (outcome.result == ReplayResult::Better) {
            slot.record[static_cast<std::size_t>(levelIdx)] = steps;
            Save::saveSettings();
        }
        // Keeps update from entering Win again on every frame while the curtain fades to black.
        state = DoNothing{};
        Curtain::fade(hide, 1.0, OUTCOME_CURTAIN_SECONDS, pf::tween::Quad::easeIn)
            .onComplete([this, text = replayText(outcome)] {
                // Clearing replay and levelIdx means the next run of this screen is not treated as
                // a replay.
                replay = false;
                levelIdx = -1;
                state = NextIntro{Texts{{text}}, EndGame{nextScreen(Outcome::ReplayWin)}};
            });
        return;
    }

    if (playRainbow) {
        if (Save::isShadow()) {
            Save::shadowDone();
            // These paths set the text state at once, with no curtain fade in this handler.
            state = NextIntro{textsOf(Language::getArray("outro_shadow")), EndGame{nextScreen(Outcome::ShadowWin)}};
        } else {
            Save::rainbowDone();
            state = NextIntro{textsOf(Language::getArray("outro_rainbow")), EndGame{nextScreen(Outcome::RainbowWin)}};
        }
        return;
    }

    const QuestWin win = questWin(slot.levelCount);
    slot.levelCount = win.levelCount;
    // Every quest win appends its step count, after the level count has been updated.
    slot.record.push_back(steps);
    Save::saveSettings();
    if (win.writesPosition) {
        // After the last level of the catalogue the position stays on the level just won.
        const ChapterList* catalogue = catalogueInUse();
        const std::optional<QuestPosition> next =
            catalogue && curLevel->key ? nextQuestPosition(*catalogue, *chapter, *curLevel->key) : std::nullopt;
        if (next) {
            chapter = Chapter::load(next->chapter);
            Save::save(next->chapter, next->level);
        }
    }
    state = DoNothing{};
    if (win.opensBonus) {
        Save::grantRainbowAccess();
        Curtain::fade(hide, 1.0, OUTCOME_CURTAIN_SECONDS, pf::tween::Quad::easeIn).onComplete([this] {
            // isShadow is read only when the curtain has closed, after access has been granted.
            const pf::sys::NullableText text = Language::get(Save::isShadow() ? "access_shadow" : "access_rainbow");
            state = NextIntro{Texts{{text}}, EndGame{nextScreen(Outcome::BonusOpened)}};
        });
        return;
    }
    Curtain::fade(hide, 1.0, OUTCOME_CURTAIN_SECONDS, pf::tween::Quad::easeIn).onComplete([this] {
        std::vector<pf::sys::NullableText> lines;
        // A missing outro key or array leaves just the random "win" line.
        if (curLevel->outro) {
            if (const auto outro = Language::getArray(*curLevel->outro))
                lines.assign(outro->begin(), outro->end());
        }
        lines.push_back(Language::getRandomValue("win"));
        state = NextIntro{Texts{std::move(lines)}, EndGame{nextScreen(Outcome::QuestWin)}};
    });
}

void AppStateGame::handle(const TimeUp&)
{
    // update may ask for TimeUp again; launchedTimeUp makes this body run only once.
    if (launchedTimeUp)
        return;
    rqText->write("");
    curTargetText->write("");
    launchedTimeUp = true;
    timeBox->setVisible(false);
    help->setVisible(false);
    timer->stop();
    timer->dropPause();
    keypressed = false;
    // Setting haikuPlayed stops ShowText from playing the haiku over the loss sound.
    haikuPlayed = true;
    Sound::lose();
    cleanup();
    // A flash or curtain still under way would cover the time-out text or lift the black.
    pf::tween::Actuate::stop(blank);
    blank->setAlpha(0.0);
    pf::tween::Actuate::stop(hide);
    hide->setAlpha(1.0);
    textBox->write(Language::get("timeup"));
    textBox->setAlpha(1.0);
    textBox->update();
    state = EndTimeUp{};
}

void AppStateGame::handle(const EndTimeUp&)
{
    state = DoNothing{};
    // The text is held for 3 s and then faded over 0.7 s; removing leaves the proxy gone before
    // the end state is set.
    const TweenProxy proxy(*this, TweenProxy::alphaInto({textBox}), 1.0);
    proxy.tween(TIME_UP_FADE_SECONDS, {{"alpha", 0.0}})
        .ease(pf::tween::Quad::easeIn)
        .delay(TIME_UP_TEXT_SECONDS)
        .onComplete(proxy.removing([this] {
            if (replay) {
                replay = false;
                levelIdx = -1;
            }
            state = EndGame{nextScreen(Outcome::TimeOut)};
        }));
}

void AppStateGame::handle(const Eject&)
{
    state = DoNothing{};
    Sound::fadeOutTheme(true, EJECT_MUSIC_SECONDS);
    Sound::lose();
    Curtain::fade(hide, 1.0, EJECT_CURTAIN_SECONDS, pf::tween::Quad::easeIn).onComplete([this] {
        // If the timer ran out during the 0.3 s fade, nothing is set here, and update moves the
        // state to the time-out.
        if (timeUp)
            return;
        haikuPlayed = true;
        state = NextIntro{Texts{{Language::get("mode_eject")}}, EndGame{nextScreen(Outcome::Ejection)}};
    });
}
