#pragma once

#include "platform/tween/Easing.h"
#include "platform/tween/Properties.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pf::tween {

// One tween: numbers of one target moving from where they are to their end values.
// It holds the target weakly; the target's identity decides what overwrites it.
class Tween
{
public:
    struct Property
    {
        std::string name;
        Accessor access;
        double to = 0.0;
        double from = 0.0;  // read when the delay has passed
    };

    // Shared, so a step holds a callback that may replace itself without copying it.
    using Callback = std::shared_ptr<const std::function<void()>>;

    // Changed through the tween's Actuator before it starts to move.
    struct Settings
    {
        Ease ease = Expo::easeOut;
        double delay = 0.0;
        int repeat = 0;  // cycles after the first; negative repeats without end
        bool reflect = false;
        Callback onUpdate;
        Callback onComplete;
        const void* owner = nullptr;
    };

    enum class Step {
        Waiting,  // in its delay: nothing moved
        Moved,
        Finished,  // at its end values after its last cycle
        Gone,      // the target was destroyed
    };

    Tween(std::weak_ptr<const void> life, const void* target, std::vector<Property> properties, double duration,
          double startTime);

    // Puts the target where it is at `now`.
    Step advance(double now);

    const void* target() const { return target_; }
    bool sharesPropertyWith(const Tween& other) const;

    bool active() const { return active_; }
    // Taken out of the running tweens: it moves and calls nothing any more.
    void retire() { active_ = false; }

    Settings settings;

private:
    std::weak_ptr<const void> life_;
    const void* target_;
    std::vector<Property> properties_;
    double duration_;
    double startTime_;
    bool started_ = false;
    bool active_ = true;
};

}  // namespace pf::tween
