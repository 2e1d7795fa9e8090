#pragma once

#include <cstdint>

#include "platform/sys/Value.h"

// The tutorial tallies inside the saved game.
struct SaveTutorial
{
    std::int32_t seenStart = 0;
    std::int32_t seenColor = 0;
    std::int32_t seenMean = 0;
    std::int32_t seenNeutral = 0;
    bool firstStep = true;
    // Fields of the file that this version does not know; written back as read.
    pf::sys::ValueMap unknown;

    // Missing fields take the values of `defaults`; so do fields of another kind and tallies
    // outside COUNT_RANGE, with a diagnostic.
    static SaveTutorial fromValue(const pf::sys::Value& object, const SaveTutorial& defaults);
    pf::sys::Value toValue() const;
};
