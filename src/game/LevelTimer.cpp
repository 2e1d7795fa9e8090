/*
 * Builds and drives the countdown bar. The constructor stacks the rainbow back, the black border,
 * a one-pixel black column and the white border; start adds the flame layer and begins counting;
 * update, once per frame, counts whole clock seconds and widens the column by scaleCoeff times
 * App::TMOD until doneSoFar reaches seconds. stop and resume keep the offset into the second under
 * way; makePause stops and arms a PAUSE-second timer that update watches, resuming the count when
 * it ends. Counting only begins after start has made flameLayer, which update's growth step moves.
 */
#include "game/LevelTimer.h"

#include <string>

#include "ParticleEngine/ASParticleSystem.h"
#include "ParticleEngine/NSDictionary.h"
#include "app/App.h"
#include "app/AssetManager.h"
#include "app/Curtain.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/ByteArray.h"
#include "platform/sys/Clock.h"

namespace {

constexpr const char* RAINBOW = "media/gfx/ui/timer_rainbow.png";
constexpr const char* BLACK_BORDER = "media/gfx/ui/timer_blackborder.png";
constexpr const char* WHITE_BORDER = "media/gfx/ui/timer_whiteborder.png";
constexpr const char* FLAME = "media/particles/plist/timer.plist";
constexpr const char* FLAME_TEXTURES = "assets/particles/";
constexpr double FLAME_ALPHA = 0.8;
constexpr double FLAME_OFFSET = 3.0;

std::shared_ptr<pf::display::Bitmap> picture(const char* path)
{
    return std::make_shared<pf::display::Bitmap>(AssetManager::getBitmapData(path), true);
}

void centreOn(pf::display::DisplayObject& item, const pf::display::DisplayObject& base)
{
    item.setX(base.width() * 0.5 - item.width() * 0.5);
    item.setY(base.height() * 0.5 - item.height() * 0.5);
}

}  // namespace

double timerScaleCoeff(double borderWidth, std::int32_t seconds)
{
    // A bar of no seconds (a bonus run's) never grows instead of dividing by zero.
    return seconds > 0 ? borderWidth / seconds / 60.0 : 0.0;
}

LevelTimer::LevelTimer(std::int32_t count) : seconds(count)
{
    back = picture(RAINBOW);
    addChild(back);
    blackborder = picture(BLACK_BORDER);
    addChild(blackborder);
    centreOn(*blackborder, *back);

    // One black column a pixel wide, stretched by its horizontal scale.
    blackmask = Curtain::make(1.0, blackborder->height());
    // A scale of 0 gives the column no width. Its x is the border's right end minus its scale, so
    // it grows leftwards: border at x 10, 300 wide, scale 40 puts it at 270, covering 270 to 310.
    blackmask->setScaleX(0.0);
    blackmask->setX(blackborder->x() + blackborder->width() - blackmask->scaleX());
    blackmask->setY(back->height() * 0.5 - blackmask->height() * 0.5);
    addChild(blackmask);

    whiteborder = picture(WHITE_BORDER);
    addChild(whiteborder);
    centreOn(*whiteborder, *back);

    // Example: a 300-wide border and 60 seconds give 300 / 60 / 60 ≈ 0.083 per frame, so 3600
    // frames at the base rate cover the 300.
    scaleCoeff = timerScaleCoeff(blackborder->width(), seconds);
}

void LevelTimer::update()
{
    // A pending pause holds everything, with no second counted and no growth, until it ends;
    // resume then restarts the clock from the held offset.
    if (pause) {
        if (pause->done()) {
            pause.reset();
            resume();
        }
        return;
    }
    if (!started)
        return;
    // elapsed is restarted for one second each time it ends, so doneSoFar follows the clock
    // whatever the frame rate, while the column follows frames through TMOD.
    if (elapsed.done()) {
        ++doneSoFar;
        elapsed.start(1.0);
    }
    if (doneSoFar < seconds) {
        blackmask->setScaleX(blackmask->scaleX() + scaleCoeff * App::TMOD);
        blackmask->setX(blackborder->x() + blackborder->width() - blackmask->scaleX());
        flameLayer->setX(blackmask->x() + FLAME_OFFSET);
        flameLayer->setY(blackmask->y() + blackmask->height() * 0.5 + FLAME_OFFSET);
        return;
    }
    // Time is up: the back and the flame are hidden, and the particle system is removed, destroyed
    // and dropped so that no later frame touches it; started turns false, so later frames count
    // nothing.
    done = true;
    back->setAlpha(0.0);
    flameLayer->setAlpha(0.0);
    if (currentFlame) {
        flameLayer->removeChild(currentFlame);
        currentFlame->destroy();
        currentFlame.reset();
    }
    started = false;
}

void LevelTimer::makePause()
{
    // Stopping first records the offset into the current second before the pause begins.
    stop();
    pause = std::make_shared<ElapsedInstance>(PAUSE);
    pause->start();
}

void LevelTimer::stop()
{
    // A stop costs the player no time: the second under way is held with the rest.
    if (started)
        stoppedInSecond = pf::sys::Clock::now() - elapsed.startTime;
    started = false;
}

void LevelTimer::resume()
{
    // Before start there is no flame layer: resume does nothing, and a pending pause is not
    // dropped either.
    if (!flameLayer)
        return;
    pause.reset();
    // A resume while already counting keeps startTime, so a repeated resume does not rewind the
    // second.
    if (!started)
        elapsed.startTime = pf::sys::Clock::now() - stoppedInSecond;
    started = true;
}

void LevelTimer::start()
{
    flameLayer = std::make_shared<pf::display::Sprite>();
    addChild(flameLayer);
    const auto content = AssetManager::get(FLAME)->content();
    // The plist bytes are read as text in place; content stays alive for the rest of this call.
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    currentFlame =
        ASParticleSystem::particleWithDictionnary(NSDictionary::dictionaryWithContentsFromFile(text), FLAME_TEXTURES);
    flameLayer->addChild(currentFlame);
    flameLayer->setX(blackmask->x());
    flameLayer->setY(blackmask->y() + blackmask->height() * 0.5);
    flameLayer->setAlpha(FLAME_ALPHA);
    started = true;
    // Every start counts again from zero seconds done.
    doneSoFar = 0;
    elapsed.start();
}

void LevelTimer::dropPause()
{
    // Unlike resume, started stays as stop left it, so the bar remains held.
    pause.reset();
}
