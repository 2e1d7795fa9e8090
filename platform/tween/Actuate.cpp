/*
 * Keeps one process-wide list of running tweens and drives them. start creates a tween tagged with
 * the current owner and can first retire overlapping tweens. update advances a snapshot of the
 * list to a single clock reading and runs each tween's callbacks under its owner's scope. Errors
 * from advancing or from callbacks either go to the handler at once or, without one, the first is
 * rethrown after the pass. Tweens leave the list through retire, retireAll or reset.
 */
#include "platform/tween/Actuate.h"

#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/media/SoundChannel.h"
#include "platform/sys/Clock.h"

#include <algorithm>

namespace pf::tween {

namespace {

struct State
{
    std::vector<std::shared_ptr<Tween>> running;
    // The tweens one update steps, kept for the next so a frame allocates nothing.
    std::vector<std::shared_ptr<Tween>> batch;
    display::ErrorHandler onError;
    // The owner tag given to tweens started now; OwnerScope swaps it in and out.
    const void* owner = nullptr;
    // Listeners of earlier attachments hold this weakly and fall silent when it changes.
    std::shared_ptr<const int> attachment;
    // Set while update runs, so a nested update from a callback returns at once.
    bool updating = false;
};

State& state()
{
    // A function-local static, built on first use.
    static State instance;
    return instance;
}

void retire(Tween& tween)
{
    tween.retire();
    auto& running = state().running;
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [&tween](const std::shared_ptr<Tween>& t) { return t.get() == &tween; }),
                  running.end());
}

template <class Match> void retireAll(Match&& match)
{
    auto& running = state().running;
    // stable_partition keeps the survivors in their order at the front and gathers the matches
    // behind them, to be retired and then erased.
    const auto ends = std::stable_partition(running.begin(), running.end(),
                                            [&match](const std::shared_ptr<Tween>& t) { return !match(*t); });
    for (auto it = ends; it != running.end(); ++it)
        (*it)->retire();
    running.erase(ends, running.end());
}

// One update's errors: to the handler at once, or the first one kept for the end.
class Errors
{
public:
    void report(std::exception_ptr error)
    {
        // With a handler each error goes out at once; without one only the first is kept and later
        // ones are dropped.
        if (state().onError)
            state().onError(error);
        else if (!first_)
            first_ = error;
    }
    void rethrowFirst() const
    {
        if (first_)
            std::rethrow_exception(first_);
    }

private:
    std::exception_ptr first_;
};

void call(const Tween::Callback& callback, const void* owner, Errors& errors)
{
    if (!callback)
        return;
    // Tweens started inside the callback inherit this tween's owner, and the scope restores the
    // previous owner even when the callback throws.
    const Actuate::OwnerScope scope(owner);
    try {
        (*callback)();
    } catch (...) {
        errors.report(std::current_exception());
    }
}

void step(const std::shared_ptr<Tween>& tween, double now, Errors& errors)
{
    Tween::Step result = Tween::Step::Gone;
    try {
        result = tween->advance(now);
    } catch (...) {
        // A tween whose advance throws is retired without running its callbacks.
        retire(*tween);
        errors.report(std::current_exception());
        return;
    }
    if (result == Tween::Step::Waiting)
        return;
    if (result == Tween::Step::Gone) {
        // Gone retires the tween without any callback.
        retire(*tween);
        return;
    }
    // Callbacks may stop this tween, start others or replace its callbacks: hold them meanwhile.
    const Tween::Callback onUpdate = tween->settings.onUpdate;
    const Tween::Callback onComplete = tween->settings.onComplete;
    const void* owner = tween->settings.owner;
    call(onUpdate, owner, errors);
    // If onUpdate stopped the tween, onComplete is skipped. Otherwise the tween is retired first,
    // so it is out of the running list before onComplete runs.
    if (result == Tween::Step::Finished && tween->active()) {
        retire(*tween);
        call(onComplete, owner, errors);
    }
}

}  // namespace

TransformActuator Actuate::transform(const std::shared_ptr<media::SoundChannel>& channel, double duration,
                                     bool overwrite)
{
    if (!channel)
        throw pf::Failure("Actuate: transform of a null channel");
    return TransformActuator(channel, duration, overwrite);
}

Actuator Actuate::start(std::weak_ptr<const void> life, const void* target, std::vector<Tween::Property> properties,
                        double duration, bool overwrite)
{
    auto tween =
        std::make_shared<Tween>(std::move(life), target, std::move(properties), duration, pf::sys::Clock::now());
    // Tags the tween with the owner of the innermost live OwnerScope.
    tween->settings.owner = state().owner;
    // Retiring happens before the push, so the new tween never matches itself.
    if (overwrite)
        retireAll([&tween](const Tween& other) {
            return other.target() == tween->target() && other.sharesPropertyWith(*tween);
        });
    state().running.push_back(tween);
    return Actuator(tween);
}

void Actuate::stopTarget(const void* target)
{
    retireAll([target](const Tween& t) { return t.target() == target; });
}

void Actuate::stopOwnedBy(const void* owner)
{
    if (owner != nullptr)
        retireAll([owner](const Tween& t) { return t.settings.owner == owner; });
}

void Actuate::update()
{
    State& s = state();
    if (s.updating)
        return;
    // Clears the batch and the flag on every way out, including the rethrow below.
    struct Guard
    {
        State& s;
        ~Guard()
        {
            s.batch.clear();
            s.updating = false;
        }
    } guard{s};
    s.updating = true;

    // One clock reading for the whole pass, so every tween reaches the same moment.
    const double now = pf::sys::Clock::now();
    // Tweens started by callbacks wait for the next update.
    s.batch.assign(s.running.begin(), s.running.end());
    Errors errors;
    // The loop runs over the snapshot, so it stays valid while retire edits running. Tweens
    // stopped earlier in the pass fail active() and are skipped.
    for (const auto& tween : s.batch)
        if (tween->active())
            step(tween, now, errors);
    errors.rethrowFirst();
}

void Actuate::attach(display::Stage& stage)
{
    // Each attach makes a fresh token. Replacing the state's only strong reference expires the
    // token that earlier listeners hold, so only the latest attachment updates.
    auto token = std::make_shared<const int>(0);
    state().attachment = token;
    stage.addEventListener(display::Event::ENTER_FRAME, [current = std::weak_ptr<const int>(token)](display::Event&) {
        if (!current.expired())
            update();
    });
}

void Actuate::setErrorHandler(display::ErrorHandler handler)
{
    state().onError = std::move(handler);
}

std::size_t Actuate::runningCount()
{
    return state().running.size();
}

void Actuate::reset()
{
    State& s = state();
    for (const auto& tween : s.running)
        tween->retire();
    s.running.clear();
    s.onError = nullptr;
    s.owner = nullptr;
    // Dropping the token silences every attached listener.
    s.attachment.reset();
}

// Scopes nest: each one restores the owner that was current when it was made.
Actuate::OwnerScope::OwnerScope(const void* owner) : previous_(state().owner)
{
    state().owner = owner;
}

Actuate::OwnerScope::~OwnerScope()
{
    state().owner = previous_;
}

}  // namespace pf::tween
