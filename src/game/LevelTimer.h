#pragma once

#include <cstdint>
#include <memory>

#include "app/ElapsedInstance.h"
#include "platform/display/Sprite.h"

namespace pf::display {
class Bitmap;
}
class ASParticleSystem;

// The countdown of the gathering phase: a rainbow bar that a black mask covers from its
// right end while the level's seconds run out, a flame riding on the mask's edge. The
// seconds are counted on the clock; the mask grows per frame, scaled by App::TMOD.
class LevelTimer : public pf::display::Sprite
{
public:
    // Seconds a pause cell holds the count.
    static constexpr double PAUSE = 5.0;

    std::int32_t seconds = 0;
    std::int32_t doneSoFar = 0;
    bool started = false;
    bool done = false;
    ElapsedInstance elapsed{1.0};
    // How far the second under way had run when the count stopped: it goes on from there.
    double stoppedInSecond = 0.0;
    // A pending pause; null when none.
    std::shared_ptr<ElapsedInstance> pause;
    // Growth of the mask per frame at the base rate; 0 for a bar of no seconds.
    double scaleCoeff = 0.0;
    std::shared_ptr<pf::display::Bitmap> back;
    std::shared_ptr<pf::display::Bitmap> blackborder;
    std::shared_ptr<pf::display::Bitmap> blackmask;
    std::shared_ptr<pf::display::Bitmap> whiteborder;
    // Made by start; null before.
    std::shared_ptr<pf::display::Sprite> flameLayer;
    std::shared_ptr<ASParticleSystem> currentFlame;

    // Builds the bar, not counting. Throws when a picture is missing.
    explicit LevelTimer(std::int32_t seconds);

    // One frame: watches a pending pause, or counts the seconds and grows the mask.
    virtual void update();
    // Stops the count and holds it for PAUSE seconds.
    virtual void makePause();
    // The count, the mask, the flame and the second under way stay where they are.
    virtual void stop();
    // Goes on counting where it stopped and drops a pending pause; nothing before start.
    virtual void resume();
    // Shows the flame and counts from zero.
    virtual void start();
    // Forgets a pending pause without counting again (the escape menu holds the bar).
    virtual void dropPause();
};

// The growth per frame of a mask that covers `borderWidth` in `seconds` at 60 frames a second.
double timerScaleCoeff(double borderWidth, std::int32_t seconds);
