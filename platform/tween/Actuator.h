#pragma once

#include "platform/tween/Easing.h"

#include <functional>
#include <memory>

namespace pf::tween {

class Tween;

// Settings of one started tween, chained: Actuate::tween(...).ease(...).delay(...).
// Changes after the tween's end, or after it was stopped, do nothing.
class Actuator
{
public:
    explicit Actuator(std::weak_ptr<Tween> tween);

    // Expo::easeOut unless chosen; null keeps the default.
    Actuator ease(Ease curve) const;
    // Seconds before the tween starts; it reads its start values then.
    Actuator delay(double seconds) const;
    // After every move of the target.
    Actuator onUpdate(std::function<void()> callback) const;
    // Once, at the end of the last cycle; never for a stopped or overwritten tween.
    Actuator onComplete(std::function<void()> callback) const;
    // Cycles after the first; a negative count repeats without end.
    Actuator repeat(int times = -1) const;
    // Every other cycle runs backwards.
    Actuator reflect(bool value = true) const;
    // The tag Actuate::stopOwnedBy stops it by, in place of the current owner.
    Actuator owner(const void* tag) const;

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace pf::tween
