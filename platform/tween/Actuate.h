#pragma once

#include "platform/display/EventDispatcher.h"
#include "platform/sys/Failure.h"
#include "platform/tween/Actuator.h"
#include "platform/tween/Properties.h"
#include "platform/tween/TransformActuator.h"
#include "platform/tween/Tween.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace pf::display {
class Stage;
}

namespace pf::tween {

// The running tweens. They advance on the stage's frame event once attach() has been
// called, or with each update() (tests on the fake clock), always to pf::sys::Clock::now().
//
// Overwrite: a new tween stops every running or waiting tween of the same target that
// moves one of its properties, without that tween's completion. A tween leaves the
// running ones before its onComplete runs, so a tween of the same property started
// from there runs on.
//
// Owners: a tween carries the tag of the OwnerScope it was started in (a callback runs
// in the scope of its own tween's owner), so a screen stops all of its tweens at once.
class Actuate
{
public:
    using PropertyList = std::initializer_list<std::pair<std::string_view, double>>;

    // Moves the named properties of `target` to their values over `duration` seconds.
    // pf::Failure for a null target or a property the target does not have.
    template <class T>
    static Actuator tween(const std::shared_ptr<T>& target, double duration, PropertyList properties,
                          bool overwrite = true)
    {
        static_assert(!std::is_const_v<T>, "a tween changes its target");
        if (!target)
            throw pf::Failure("Actuate: tween of a null target");
        std::vector<Tween::Property> bound;
        bound.reserve(properties.size());
        for (const auto& [name, to] : properties)
            bound.push_back(Tween::Property{std::string(name), accessorOf(*target, name), to});
        return start(std::weak_ptr<const void>(target), identity(target.get()), std::move(bound), duration, overwrite);
    }

    // A fade of a sound channel: transform(channel, seconds).sound(volume, pan).
    static TransformActuator transform(const std::shared_ptr<media::SoundChannel>& channel, double duration,
                                       bool overwrite = true);

    // Every tween of the target ends where it is, without its completion.
    template <class T> static void stop(const std::shared_ptr<T>& target)
    {
        if (target)
            stopTarget(identity(target.get()));
    }

    // Every tween tagged with `owner` ends where it is, without its completion.
    static void stopOwnedBy(const void* owner);

    // Advances every tween to the clock's present time and runs its callbacks.
    static void update();
    // Advances the tweens on every "enterFrame" of this stage; replaces an earlier attach.
    static void attach(display::Stage& stage);

    // Receives what a callback throws; the other tweens go on. Without a handler the
    // first such error leaves update() once every tween has moved.
    static void setErrorHandler(display::ErrorHandler handler);

    // Tweens running or waiting for their delay, to find leaks.
    static std::size_t runningCount();

    // No tweens, no handler, no owner, not attached.
    static void reset();

    // Tags the tweens started while it lives with `owner`.
    class OwnerScope
    {
    public:
        explicit OwnerScope(const void* owner);
        ~OwnerScope();
        OwnerScope(const OwnerScope&) = delete;
        OwnerScope& operator=(const OwnerScope&) = delete;

    private:
        const void* previous_;
    };

private:
    static Actuator start(std::weak_ptr<const void> life, const void* target, std::vector<Tween::Property> properties,
                          double duration, bool overwrite);
    static void stopTarget(const void* target);

    template <class T> static const void* identity(const T* object)
    {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(object);
        else
            return object;
    }

    template <class T> static Accessor accessorOf(T& target, std::string_view name)
    {
        std::optional<Accessor> found;
        if constexpr (requires { bindProperty(target, name); })
            found = bindProperty(target, name);
        else
            found = Properties<T>::find(target, name);
        if (!found)
            throw pf::Failure("Actuate: no property " + std::string(name) + " to tween");
        return std::move(*found);
    }
};

}  // namespace pf::tween
