// Input, moves and the current mask of the playing screen.

#include <string>
#include <utility>

#include "ParticleEngine/Flame.h"
#include "ParticleEngine/ParticleSystem.h"
#include "app/App.h"
#include "app/Com.h"
#include "app/Key.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "app/TweenProxy.h"
#include "game/AppStateGame.h"
#include "game/LevelTimer.h"
#include "game/MaskAtlas.h"
#include "game/MoveRouting.h"
#include "game/MoveRules.h"
#include "level/Cell.h"
#include "level/ColorBar.h"
#include "level/IndexEntry.h"
#include "level/Map.h"
#include "level/Menu.h"
#include "level/MiniMap.h"
#include "level/SmallMap.h"
#include "level/StepsBar.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Random.h"
#include "platform/sys/Trace.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"
#include "platform/tween/Easing.h"

namespace {

// Durations in seconds: each half of a slide, and the rise and fall of the bump block.
constexpr double SLIDE_SECONDS = 0.25;
constexpr double BUMP_UP_SECONDS = 0.2;
constexpr double BUMP_DOWN_SECONDS = 0.3;

using Game = AppStateGame;

// Any state other than these three is routed as Other.
InputState inputStateOf(const Game::States& state)
{
    if (state.is<Game::ChooseMove>())
        return InputState::ChooseMove;
    if (state.is<Game::WaitText>())
        return InputState::WaitText;
    if (state.is<Game::WaitExitMenu>())
        return InputState::WaitExitMenu;
    return InputState::Other;
}

std::int32_t neighbourOf(const IndexEntry& entry, MOVE direction)
{
    switch (direction) {
    case MOVE::MOVE_LEFT: return entry.left;
    case MOVE::MOVE_RIGHT: return entry.right;
    case MOVE::MOVE_UP: return entry.up;
    case MOVE::MOVE_DOWN: return entry.down;
    }
    // Reached only for a value outside the four directions; -1 reads as no exit.
    return -1;
}

// The grid entry of a cell the screen stands on or moves from; the grid always
// has it.
const IndexEntry& entryOf(const Map& map, const Cell& cell)
{
    const auto entry = map.getCell(cell.idx);
    if (!entry)
        throw pf::Failure("AppStateGame: cell " + std::to_string(cell.idx) + " is not in the grid");
    return *entry;
}

// Throws when the index is not in the grid or its entry has no cell.
std::shared_ptr<Cell> cellAt(const Map& map, std::int32_t idx)
{
    const auto entry = map.getCell(idx);
    if (!entry || !entry->cell)
        throw pf::Failure("AppStateGame: no cell " + std::to_string(idx) + " to move to");
    return entry->cell;
}

const pf::tiles::TileSprite& maskOf(const Game& screen)
{
    if (!screen.curMask)
        throw pf::Failure("AppStateGame: no mask on the stage");
    return *screen.curMask;
}

// A preset the flame needs, or none with one diagnostic line when the list
// lacks it.
std::optional<ParticleSystemEntry> presetOf(const std::string& name)
{
    auto preset = ParticleSystem::get(name);
    if (!preset)
        pf::sys::trace("AppStateGame", __LINE__, "no particle preset " + name);
    return preset;
}

// A direction chosen in ChooseMove: a move when the cell has that exit, else
// the bump.
void chooseDirection(Game& screen, MOVE direction)
{
    // On a fake cell there is no exit to test: the move finds the real neighbour
    // itself.
    if (screen.storedCell) {
        screen.moveTowards(direction, 0);
        return;
    }
    // A negative neighbour means a wall: the bump is shown instead of a move.
    const std::int32_t next = neighbourOf(entryOf(*screen.map, *screen.curCell), direction);
    if (next >= 0) {
        screen.moveTowards(direction, next);
        return;
    }
    // DoNothing while the bump plays; showBlock returns to ChooseMove.
    screen.state = Game::DoNothing{};
    const auto& mask = maskOf(screen);
    const MaskBox box{mask.x(), mask.y(), mask.width(), mask.height()};
    // A vertical bump places vblock along x, and any other bump places hblock along y.
    const BumpPlacement bump = bumpPlacement(direction, box, App::HD, screen.app.stageHeight, screen.hblock->height());
    if (bump.vertical) {
        screen.vblock->setX(bump.value);
        screen.showBlock(screen.vblock);
    } else {
        screen.hblock->setY(bump.value);
        screen.showBlock(screen.hblock);
    }
}

void apply(Game& screen, GameInput input)
{
    switch (input) {
    case GameInput::None: break;
    case GameInput::ExitMenu: screen.openExitMenu(); break;
    case GameInput::PlayAction: screen.playAction(); break;
    case GameInput::MoveLeft:
    case GameInput::MoveRight:
    case GameInput::MoveUp:
    case GameInput::MoveDown: chooseDirection(screen, directionOf(input)); break;
    // Skipping also sets bypassTexts, then hides the current text exactly as HideText does.
    case GameInput::SkipTexts: screen.bypassTexts = true; [[fallthrough]];
    // Reads next from the WaitText state, so both text inputs require the screen to be in
    // WaitText.
    case GameInput::HideText: screen.state = Game::HideText{screen.state.as<Game::WaitText>().next}; break;
    case GameInput::MenuPrevious: screen.escapeMenu->previous(); break;
    case GameInput::MenuNext: screen.escapeMenu->next(); break;
    case GameInput::MenuAction: screen.escapeMenu->action(); break;
    }
}

// Neither the curtain nor the white flash covers the play area.
bool playInSight(const Game& screen)
{
    // Strictly below 1.0. For example, a curtain halfway through its fade at 0.5 still counts as
    // in sight.
    return screen.hide->alpha() < 1.0 && screen.blank->alpha() < 1.0;
}

InputFlags flagsOf(const Game& screen)
{
    return {screen.currentlyPlayingAction, screen.timeUp};
}

StageBox stageOf(const App& app)
{
    return {app.stageWidth, app.stageHeight, app.centerX, app.centerY};
}

// A move towards cell `idx`; from a fake cell, towards the real cell's
// neighbour.
void slideTowards(Game& screen, MOVE direction, std::int32_t idx)
{
    if (screen.storedCell)
        idx = neighbourOf(entryOf(*screen.map, *screen.storedCell), direction);
    const auto& mask = maskOf(screen);
    // slideEnds gives the point the old mask leaves towards and the point the new mask enters
    // from.
    const SlideEnds ends = slideEnds(direction, stageOf(screen.app), mask.x(), mask.y());
    screen.move(idx, ends.outX, ends.outY, ends.inX, ends.inY);
}

// One step of a slide: the mask and its flame follow the proxy.
void followSlide(Game& screen, const pf::display::Sprite& proxy, std::int32_t flameOffset)
{
    // After a time-out the slide no longer moves the mask or the flame.
    if (screen.timeUp)
        return;
    screen.curMask->setX(proxy.x());
    screen.curMask->setY(proxy.y());
    screen.uilayer->render();
    screen.updateCurrentFlame(proxy.x(), proxy.y() + flameOffset);
}

// The flame preset of a cell; none, quietly, for a cell without one (the fake
// cell).
std::optional<ParticleSystemEntry> cellPreset(const Cell& cell)
{
    if (!cell.particleSystem)
        return std::nullopt;
    return presetOf(*cell.particleSystem);
}

// The next mask slides from where drawCell put it to the centre; the arrival
// rules follow.
void slideIn(Game& screen)
{
    const auto& mask = maskOf(screen);
    // The flame keeps the offset given for the arriving cell's preset throughout the slide.
    const std::int32_t arriving = arrivingFlameOffset(cellPreset(*screen.curCell), *screen.curCell);
    const TweenProxy in(
        screen, [&screen, arriving](const pf::display::Sprite& proxy) { followSlide(screen, proxy, arriving); }, 1.0,
        mask.x(), mask.y());
    // The mask slides from where drawCell placed it to the stage centre in 0.25 s, then arrive
    // runs.
    in.tween(SLIDE_SECONDS, {{"x", screen.app.centerX}, {"y", screen.app.centerY}})
        .ease(pf::tween::Quad::easeOut)
        .onComplete(in.removing([&screen] { screen.arrive(); }));
}

// Input the state takes acts now; a move or the activation the screen cannot take yet may be
// kept for play.
void take(Game& screen, GameInput now, GameInput asIfChoosing)
{
    // Input the current state can take acts now; otherwise the ChooseMove routing result is
    // offered for keeping.
    if (now != GameInput::None)
        apply(screen, now);
    else
        screen.keepForPlay(asIfChoosing);
}

// What ChooseMove would make of input now, the activation playing out aside.
InputFlags choosingFlagsOf(const Game& screen)
{
    // The action flag is forced to false, so routing answers as it would once the action has
    // finished.
    return {false, screen.timeUp};
}

void onPad(Game& screen, MOVE direction)
{
    // Unlike onKeyDown and onButton, pad input is not blocked by keypressed.
    if (!screen.initDone)
        return;
    take(screen, routePad(inputStateOf(screen.state), direction, flagsOf(screen)),
         routePad(InputState::ChooseMove, direction, choosingFlagsOf(screen)));
}

}  // namespace

void AppStateGame::onKeyDown(pf::display::KeyboardEvent& event)
{
    if (!initDone || keypressed)
        return;
    const std::int32_t code = event.keyCode;
    // The volume keys act in every state, and the same key still goes through routing.
    if (code == Key::PAGE_DOWN)
        soundDown();
    if (code == Key::PAGE_UP)
        soundUp();
    const KeyBinding bound = keyBindingOf(code);
    take(*this, routeKey(inputStateOf(state), code, bound, flagsOf(*this)),
         routeKey(InputState::ChooseMove, code, bound, choosingFlagsOf(*this)));
}

void AppStateGame::onButton(std::int32_t id)
{
    if (!initDone || keypressed)
        return;
    take(*this, routeButton(inputStateOf(state), id, flagsOf(*this)),
         routeButton(InputState::ChooseMove, id, choosingFlagsOf(*this)));
}

void AppStateGame::keepForPlay(GameInput asIfChoosing)
{
    // The screen counts as idle only in DoNothing or VoidState with keys unlocked. A later kept
    // input replaces an earlier one, because there is a single slot.
    const Interlude now{(state.is<DoNothing>() || state.is<VoidState>()) && !keypressed, playInSight(*this), timeUp};
    if (keptForPlay(asIfChoosing, now))
        keptInput_ = asIfChoosing;
}

void AppStateGame::takeKeptInput()
{
    if (!keptInput_)
        return;
    // A kept input is dropped once time is up, once play is hidden, or while a text or the menu
    // waits.
    if (timeUp || !playInSight(*this) || state.is<WaitText>() || state.is<WaitExitMenu>()) {
        keptInput_.reset();
        return;
    }
    // In any other state the input keeps waiting for ChooseMove.
    if (!state.is<ChooseMove>())
        return;
    // Taken out of the slot before the action check, so while an action plays the input is used up
    // without acting.
    const GameInput input = *std::exchange(keptInput_, std::nullopt);
    if (!currentlyPlayingAction)
        apply(*this, input);
}

void AppStateGame::onDown()
{
    onPad(*this, MOVE::MOVE_DOWN);
}

void AppStateGame::onUp()
{
    onPad(*this, MOVE::MOVE_UP);
}

void AppStateGame::onRight()
{
    onPad(*this, MOVE::MOVE_RIGHT);
}

void AppStateGame::onLeft()
{
    onPad(*this, MOVE::MOVE_LEFT);
}

void AppStateGame::onMouseUp(pf::display::MouseEvent&) {}

// ChooseMove does nothing itself; input arrives through the key, button and pad handlers.
void AppStateGame::handle(const ChooseMove&) {}

void AppStateGame::showBlock(const std::shared_ptr<pf::tiles::TileSprite>& block)
{
    const auto render = [layer = uilayer] { layer->render(); };
    // The proxy starts at the block's current alpha and copies each step onto the block, redrawing
    // the UI layer.
    const TweenProxy proxy(*this, TweenProxy::alphaInto(block, render), block->alpha());
    // The block rises to full over 0.2 s, falls to zero over 0.3 s, then play returns to
    // ChooseMove.
    proxy.tween(BUMP_UP_SECONDS, {{"alpha", 1.0}}).ease(pf::tween::Quart::easeIn).onComplete([this, proxy] {
        proxy.tween(BUMP_DOWN_SECONDS, {{"alpha", 0.0}})
            .ease(pf::tween::Quad::easeOut)
            .onComplete(proxy.removing([this] { continueWith(ChooseMove{}); }));
    });
}

void AppStateGame::moveRight(std::int32_t idx)
{
    slideTowards(*this, MOVE::MOVE_RIGHT, idx);
}

void AppStateGame::moveLeft(std::int32_t idx)
{
    slideTowards(*this, MOVE::MOVE_LEFT, idx);
}

void AppStateGame::moveUp(std::int32_t idx)
{
    slideTowards(*this, MOVE::MOVE_UP, idx);
}

void AppStateGame::moveDown(std::int32_t idx)
{
    slideTowards(*this, MOVE::MOVE_DOWN, idx);
}

void AppStateGame::moveTowards(MOVE direction, std::int32_t idx)
{
    switch (direction) {
    case MOVE::MOVE_LEFT: moveLeft(idx); break;
    case MOVE::MOVE_RIGHT: moveRight(idx); break;
    case MOVE::MOVE_UP: moveUp(idx); break;
    case MOVE::MOVE_DOWN: moveDown(idx); break;
    }
}

void AppStateGame::move(std::int32_t idx, double outX, double outY, double inX, double inY)
{
    if (timeUp)
        return;
    // An iron cell may hold the mask, and then nothing moves.
    if (ironHolds())
        return;
    // Read before getNextCell replaces curCell.
    const bool wasActive = curCell->state.active;
    const std::int32_t left = curCell->idx;
    // A fake broken cell is never removed from the grid.
    const bool leftBroken = curCell->type == CellType::BROKEN() && !curCell->state.isFake;
    getNextCell(idx);
    // The broken cell goes with its links: the cell just entered loses its way
    // back.
    if (leftBroken)
        map->removeCell(left);
    state = DoNothing{};
    moveMask(outX, outY, inX, inY, wasActive ? OldMaskState::WasActive : OldMaskState::WasNothing);
}

void AppStateGame::getNextCell(std::int32_t idx)
{
    // In weird mode a draw may send the mask to a fake cell instead of its target.
    if (weirdMode && weirdDrawIsFake(pf::sys::Random::below(WEIRD_DRAWS))) {
        // The real target is the one of the first fake move, until a move lands on
        // it.
        if (!storedCell)
            storedCell = cellAt(*map, idx);
        curCell = getRandomCell();
        Sound::mean();
        return;
    }
    // With a stored real target, the next non-fake draw lands on it whatever idx is, and
    // gatherRule is not applied.
    if (storedCell) {
        curCell = storedCell;
        storedCell = nullptr;
        return;
    }
    curCell = cellAt(*map, idx);
    gatherRule(*curCell);
}

std::shared_ptr<Cell> AppStateGame::getRandomCell()
{
    return makeFakeCell();
}

void AppStateGame::moveMask(double outX, double outY, double inX, double inY, OldMaskState old)
{
    if (timeUp)
        return;
    // The curtain and text are hidden at once, so the slide is visible.
    hide->setAlpha(0.0);
    textBox->setAlpha(0.0);
    textBox->update();
    // Each move counts one step, the fake ones included.
    ++steps;
    // Keys stay locked until arrive unlocks them.
    keypressed = true;
    // A key kept for the mask that leaves is not meant for the next one.
    keptInput_.reset();
    // Below HARD, the indicators of the cell being left are cleared for the slide.
    if (Save::slot().settings.difficultyLevel < Com::HARD) {
        smallMap->reset();
        for (const auto& sketch : {mm_left, mm_right, mm_up, mm_down})
            sketch->reset();
        maplayer->render();
    }
    colorGroup->setVisible(false);
    stepsBar->setVisible(false);
    help->write("", app.stageHeight - HELP_ABOVE_BOTTOM);

    const auto& mask = maskOf(*this);
    // The leaving flame's offset comes from the "color" preset and whether the old cell was
    // active.
    const std::int32_t leaving = leavingFlameOffset(presetOf("color"), old == OldMaskState::WasActive);
    const TweenProxy out(
        *this, [this, leaving](const pf::display::Sprite& proxy) { followSlide(*this, proxy, leaving); }, 1.0, mask.x(),
        mask.y());
    out.tween(SLIDE_SECONDS, {{"x", outX}, {"y", outY}})
        .ease(pf::tween::Quad::easeIn)
        .onComplete([this, out, inX, inY] {
            if (timeUp)
                return;
            removeCurrentFlame();
            out.remove();
            maskGroup->removeChild(curMask);
            drawCell(inX, inY);
            slideIn(*this);
        });
}

void AppStateGame::drawCell(std::optional<double> x, std::optional<double> y, bool showFlame)
{
    if (curMask)
        maskGroup->removeChild(curMask);
    curMask = std::make_shared<pf::tiles::TileSprite>(MaskAtlas::frameOf(curCell->type, App::HD));
    maskGroup->addChild(curMask);
    // A coordinate counts as given only when both are present and nonzero. For example, x = 0 puts
    // the mask at the centre.
    const bool placed = x && y && *x != 0.0 && *y != 0.0;
    curMask->setX(placed ? *x : app.centerX);
    curMask->setY(placed ? *y : app.centerY);
    uilayer->render();
    // The start mask has its flame only once the gathering has begun.
    if (!showFlame || (curCell->type == CellType::START() && !gathering))
        return;
    const auto preset = cellPreset(*curCell);
    if (!preset)
        return;
    // A happy cell uses the coloured flame file, at activeY when active and at y otherwise.
    if (curCell->state.isHappy) {
        const std::int32_t d = (curCell->state.active ? preset->activeY : preset->y).value_or(0);
        activateFlame(curMask->x(), curMask->y() + d, colorFlameFile(*curCell, App::HD));
    } else {
        activateFlame(curMask->x(), curMask->y() + preset->y.value_or(0), preset->file);
    }
}

void AppStateGame::updateCurrentFlame(double x, double y)
{
    flame->setX(x);
    flame->setY(y);
}

void AppStateGame::removeCurrentFlame()
{
    flame->off();
}

void AppStateGame::activateFlame(double x, double y, const std::string& file)
{
    flame->on(file);
    flame->setX(x);
    flame->setY(y);
}

// Strips the level from the screen: steps bar, indicators, mask, flame, then the countdown unless
// in rainbow play, and the colour bar, redrawing as it goes.
void AppStateGame::cleanup()
{
    removeChild(stepsBar);
    for (const auto& sketch : {mm_left, mm_right, mm_up, mm_down})
        sketch->reset();
    smallMap->cleanup();
    maplayer->render();
    if (curMask)
        maskGroup->removeChild(curMask);
    curMask = nullptr;
    uilayer->render();
    removeCurrentFlame();
    if (!playRainbow)
        timer->stop();
    removeChild(timer);
    colorBar->dispose();
    uilayer->render();
}
