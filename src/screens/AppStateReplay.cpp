/*
 * Runs the replay chooser: won quest levels are shown one at a time beside a breathing mask.
 * `init` builds the mask layer, the texts and the curtain, and counts the replayable levels from
 * the save and the quest catalogue. Input is held shut until the curtain has faded. `update`
 * breathes the mask, then handles `state`. `ShowNext` and `ShowPrevious` step `curIdx` and redraw
 * the level. `BackToGallery` and `Launch` close the curtain through `closeCurtain` and then switch
 * screens. The input handlers only set `state`, guarded by `keypressed`.
 */
#include "screens/AppStateReplay.h"

#include <algorithm>

#include "app/Curtain.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/sys/Value.h"
#include "platform/tiles/SparrowTilesheet.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"
#include "screens/BreathingMask.h"
#include "screens/MaskLayer.h"
#include "screens/RowIndex.h"

std::int32_t replayCount(std::int32_t levelCount, std::int32_t catalogueLevels)
{
    // Clamped to the catalogue and never negative: 12 won levels in a catalogue of 10 give 10, and
    // −3 gives 0.
    return std::max(0, std::min(levelCount, catalogueLevels));
}

std::int32_t replayFirstIndex(std::int32_t curChallenge, std::int32_t count)
{
    // A `curChallenge` of 7 with `count` 5 gives 0, and so does −1.
    return curChallenge >= 0 && curChallenge < count ? curChallenge : 0;
}

std::int32_t replayRecord(const std::vector<std::int32_t>& records, std::int32_t index)
{
    // An index outside `records` reads as 0.
    if (index < 0 || static_cast<std::size_t>(index) >= records.size())
        return 0;
    return records[static_cast<std::size_t>(index)];
}

std::int32_t catalogueLevelCount(const ChapterList& chapters)
{
    // Summed in 64 bits, skipping null chapters and chapters without levels, then capped at
    // `INT32_MAX`.
    std::int64_t levels = 0;
    for (const auto& chapter : chapters)
        if (chapter && chapter->levels)
            levels += static_cast<std::int64_t>(chapter->levels->size());
    return static_cast<std::int32_t>(std::min<std::int64_t>(levels, INT32_MAX));
}

namespace {

std::int32_t questLevelCount()
{
    // Gives 0 when no catalogues are loaded or there is no "chapters" catalogue, so nothing can be
    // launched.
    if (!Chapter::allChapters)
        return 0;
    const ChapterList* quest = Chapter::allChapters->get("chapters");
    return quest == nullptr ? 0 : catalogueLevelCount(*quest);
}

}  // namespace

std::shared_ptr<AppState> AppStateReplay::create(App& app)
{
    return make<AppStateReplay>(app);
}

void AppStateReplay::init()
{
    state = States::DoNothing;

    std::tie(tilesheet, uilayer, maskGroup) = addMaskLayer(*this);
    curMask = std::make_shared<pf::tiles::TileSprite>("auto");
    maskGroup->addChild(curMask);
    curMask->setX(app.centerX * 0.5);
    curMask->setY(app.centerY);
    // The resting height is kept for `BreathingMask::breathe`, which moves the mask relative to
    // it.
    MASKY = curMask->y();
    sinidx = 0.0;
    uilayer->render();

    title = std::make_shared<TextBox>("assets/fonts/ubuntu_big.fnt", "assets/fonts/ubuntu_big_0.png");
    title->write(Language::get("replay_choose"), TITLE_Y);
    addChild(title);

    help = std::make_shared<TextBox>("assets/fonts/ubuntip.fnt", "assets/fonts/ubuntip_0.png");
    help->write(Language::get("help_replay"), app.stageHeight - HELP_ABOVE_BOTTOM);
    addChild(help);

    const SaveSlot& slot = Save::slot();
    count = replayCount(slot.levelCount, questLevelCount());
    curIdx = replayFirstIndex(slot.curChallenge, count);

    levelnumber = std::make_shared<TextBox>("assets/fonts/numbers.fnt", "assets/fonts/numbers_0.png");
    levelnumber->setX(NUMBER_X);
    addChild(levelnumber);
    record = std::make_shared<TextBox>("assets/fonts/ubuntip.fnt", "assets/fonts/ubuntip_0.png");
    record->setX(NUMBER_X);
    addChild(record);
    showLevel();

    hide = Curtain::make(app.stageWidth, app.stageHeight);
    addChild(hide);

    // Input stays shut until the fade ends and `state` becomes `Wait`.
    keypressed = true;
    Curtain::fade(hide, 0.0, FADE, pf::tween::Quad::easeOut).onComplete([this] {
        keypressed = false;
        state = States::Wait;
    });
}

void AppStateReplay::showLevel()
{
    // Players count their levels from 1; the stored index counts from 0.
    levelnumber->write(std::to_string(curIdx + 1));
    pf::sys::ValueMap fields;
    fields.set("n", pf::sys::Value(replayRecord(Save::slot().record, curIdx)));
    // A missing "performance_current" text formats from an empty pattern.
    record->write(Language::format(Language::get("performance_current").value_or(""), pf::sys::Value(fields)),
                  app.centerY + RECORD_BELOW_CENTRE);
}

void AppStateReplay::closeCurtain(std::function<void()> then)
{
    // Shuts input and stops the state machine, so the calling case runs once while the curtain
    // closes.
    keypressed = true;
    state = States::DoNothing;
    Curtain::fade(hide, 1.0, FADE, pf::tween::Quad::easeIn).onComplete([this, then = std::move(then)] {
        keypressed = false;
        then();
    });
}

void AppStateReplay::update()
{
    // A screen that could not build itself has nothing to run: the application reports why.
    if (!initDone)
        return;
    // Redraws the tile layer only when `breathe` reports that the mask moved.
    if (BreathingMask::breathe(sinidx, MASKY, App::FPS, BREATHING_FPS, *curMask))
        uilayer->render();

    switch (state) {
    case States::Wait:
    case States::DoNothing: break;
    case States::ShowNext:
    case States::ShowPrevious:
        // Next steps +1 and previous −1; input opens again at once, because no animation follows.
        curIdx = wrapIndex(curIdx, state == States::ShowNext ? 1 : -1, count);
        showLevel();
        keypressed = false;
        state = States::Wait;
        break;
    case States::BackToGallery: closeCurtain([this] { next(Screens::get().startGame); }); break;
    case States::Launch:
        closeCurtain([this] {
            // Sets replay mode, turns off the rainbow catalogue and picks the level.
            // `curChallenge` is stored so the chooser opens on this level next time, through
            // `replayFirstIndex`.
            AppStateGame::replay = true;
            AppStateGame::playRainbow = false;
            AppStateGame::levelIdx = curIdx;
            Save::slot().curChallenge = curIdx;
            Save::saveSettings();
            Chapter::use("chapters");
            next(Screens::get().game);
        });
        break;
    }
}

void AppStateReplay::onKeyDown(pf::display::KeyboardEvent& event)
{
    if (keypressed)
        return;
    // Escape works in any state once input is open; the other keys need `Wait`.
    if (event.keyCode == Key::ESCAPE) {
        state = States::BackToGallery;
        return;
    }
    if (state != States::Wait)
        return;
    if (Key::is("activate", event.keyCode)) {
        // With no won level there is nothing to launch, and the key is ignored.
        if (count > 0)
            state = States::Launch;
    } else if (Key::is("previous", event.keyCode)) {
        state = States::ShowPrevious;
        keypressed = true;
    } else if (Key::is("next", event.keyCode)) {
        state = States::ShowNext;
        keypressed = true;
    }
}

void AppStateReplay::onButton(std::int32_t button)
{
    if (keypressed)
        return;
    if (button == Joystick::XBOX_A) {
        // A launches only from `Wait` and only when a level exists.
        if (state == States::Wait && count > 0) {
            keypressed = true;
            state = States::Launch;
        }
    } else if (button == Joystick::XBOX_B) {
        // B leaves from any state once input is open.
        state = States::BackToGallery;
        keypressed = true;
    }
}

void AppStateReplay::onRight()
{
    // Only from `Wait` with input open; this also locks input until the step is shown.
    if (keypressed || state != States::Wait)
        return;
    state = States::ShowNext;
    keypressed = true;
}

void AppStateReplay::onDown()
{
    // Down acts as right, showing the next level.
    onRight();
}

void AppStateReplay::onLeft()
{
    // Only from `Wait` with input open.
    if (keypressed || state != States::Wait)
        return;
    state = States::ShowPrevious;
    keypressed = true;
}

void AppStateReplay::onUp()
{
    // Up acts as left, showing the previous level.
    onLeft();
}
