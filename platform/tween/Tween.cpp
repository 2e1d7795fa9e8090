#include "platform/tween/Tween.h"

#include <cmath>

namespace pf::tween {

Tween::Tween(std::weak_ptr<const void> life, const void* target, std::vector<Property> properties, double duration,
             double startTime)
    : life_(std::move(life)), target_(target), properties_(std::move(properties)), duration_(duration),
      startTime_(startTime)
{}

bool Tween::sharesPropertyWith(const Tween& other) const
{
    for (const Property& mine : properties_)
        for (const Property& theirs : other.properties_)
            if (mine.name == theirs.name)
                return true;
    return false;
}

Tween::Step Tween::advance(double now)
{
    const std::shared_ptr<const void> alive = life_.lock();
    if (!alive)
        return Step::Gone;
    const double elapsed = now - startTime_ - settings.delay;
    if (elapsed < 0.0)
        return Step::Waiting;
    if (!started_) {
        for (Property& property : properties_)
            property.from = property.access.get();
        started_ = true;
    }

    // Cycles are counted from the start, so repeats never drift.
    const bool endless = settings.repeat < 0;
    const double lastCycle = endless ? 0.0 : static_cast<double>(settings.repeat);
    double cycle = lastCycle;
    double progress = 1.0;
    bool finished = !endless;
    if (duration_ > 0.0) {
        const double cycles = elapsed / duration_;
        if (endless || cycles < lastCycle + 1.0) {
            cycle = std::floor(cycles);
            progress = cycles - cycle;
            finished = false;
        }
    }
    if (settings.reflect && std::fmod(cycle, 2.0) == 1.0)
        progress = 1.0 - progress;

    // Finished, it lands on its end (its start after a reflected last cycle) whatever the
    // curve gives there: a fade out must reach 0, not a neighbour drawn for ever.
    const double eased = finished ? progress : settings.ease(progress);
    for (Property& property : properties_) {
        // The end value exactly, not its rounded neighbour.
        property.access.set(eased == 1.0 ? property.to : property.from + (property.to - property.from) * eased);
    }
    return finished ? Step::Finished : Step::Moved;
}

}  // namespace pf::tween
