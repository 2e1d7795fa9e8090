#pragma once

namespace pf::sys {

// The game's clock: monotonic seconds, never the wall clock. Readings start a million
// seconds up, so a stopwatch that was never started reads as long done.
// Tests swap in a fake clock that moves only by advance() and sleep().
class Clock
{
public:
    static constexpr double START_OFFSET = 1e6;

    static double now();
    static void sleep(double seconds);  // nothing for zero or less

    static void useFake(double start);
    static void advance(double seconds);
    static void restore();
};

}  // namespace pf::sys
