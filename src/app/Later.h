#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

#include "platform/sys/Failure.h"

// The state a screen's state leads to, carried inside it: a shared, unchanging value, so one
// state can hold the whole rest of a sequence.
template <class States> class Later
{
public:
    // From a state or a constructor's value, so chains read as the states they are.
    template <class S>
    requires(!std::same_as<std::remove_cvref_t<S>, Later>) Later(S state)
        : state_(std::make_shared<const States>(std::move(state)))
    {}

    // A text message, never a null dereference, should a state have lost what follows it.
    const States& operator*() const
    {
        if (!state_)
            throw pf::Failure("A screen state without the state after it");
        return *state_;
    }
    const States* operator->() const { return &**this; }

private:
    std::shared_ptr<const States> state_;
};
