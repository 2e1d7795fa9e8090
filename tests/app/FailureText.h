#pragma once

#include <functional>
#include <string>

#include "platform/sys/Failure.h"

// The text of the failure that `action` throws, or "(no failure)".
inline std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const pf::Failure& failure) {
        return failure.text();
    }
    return "(no failure)";
}
