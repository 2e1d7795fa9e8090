/*
 * Chained setters for a started tween. Each one locks the weak reference and changes the settings
 * only while the tween is alive and active. It then returns a new Actuator on the same tween, so
 * calls can go on.
 */
#include "platform/tween/Actuator.h"

#include "platform/tween/Tween.h"

namespace pf::tween {

namespace {

template <class Change> Actuator change(const std::weak_ptr<Tween>& tween, Change&& apply)
{
    if (const auto running = tween.lock(); running && running->active())
        apply(running->settings);
    return Actuator(tween);
}

// Callbacks are stored as shared const functions, so a step can keep its own copy while a callback
// replaces them. An empty function becomes null, and a null callback is never called.
Tween::Callback shared(std::function<void()> callback)
{
    if (!callback)
        return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(callback));
}

}  // namespace

Actuator::Actuator(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

Actuator Actuator::ease(Ease curve) const
{
    // A null curve puts back the default.
    return change(tween_, [curve](Tween::Settings& s) { s.ease = curve != nullptr ? curve : Expo::easeOut; });
}

Actuator Actuator::delay(double seconds) const
{
    return change(tween_, [seconds](Tween::Settings& s) { s.delay = seconds; });
}

Actuator Actuator::onUpdate(std::function<void()> callback) const
{
    // The callback is captured by reference and moved only when the tween is still active;
    // otherwise it is dropped.
    return change(tween_, [&callback](Tween::Settings& s) { s.onUpdate = shared(std::move(callback)); });
}

Actuator Actuator::onComplete(std::function<void()> callback) const
{
    return change(tween_, [&callback](Tween::Settings& s) { s.onComplete = shared(std::move(callback)); });
}

Actuator Actuator::repeat(int times) const
{
    return change(tween_, [times](Tween::Settings& s) { s.repeat = times; });
}

Actuator Actuator::reflect(bool value) const
{
    return change(tween_, [value](Tween::Settings& s) { s.reflect = value; });
}

Actuator Actuator::owner(const void* tag) const
{
    return change(tween_, [tag](Tween::Settings& s) { s.owner = tag; });
}

}  // namespace pf::tween
