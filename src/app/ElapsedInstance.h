#pragma once

#include <optional>

// A stopwatch of one owner (the pad-axis repeat limiter, the countdown bar).
class ElapsedInstance
{
public:
    double soFar = 0;
    double maxtime;
    double startTime = 0;
    bool started = false;

    // Stores the duration only; the stopwatch is not started.
    explicit ElapsedInstance(double duration) : maxtime(duration) {}
    virtual ~ElapsedInstance() = default;

    // True once strictly more than `maxtime` seconds have passed since the last start;
    // the first true answer clears `started`.
    virtual bool done();
    // A given duration above 0 replaces the old one; anything else keeps it.
    virtual void start(std::optional<double> duration = std::nullopt);
    // Restarts with the duration it already has.
    virtual void reset();
};
