#pragma once

// One stopwatch shared by every screen: only the current screen polls it, so one wait
// is under way at a time. Owners that must act once test `started` before `done()`.
class Elapsed
{
public:
    static inline bool started = false;
    static inline double startTime = 0;
    static inline double maxtime = 0;
    static inline double soFar = 0;

    static void start(double duration);
    // True once strictly more than `maxtime` seconds have passed since the last start;
    // the first true answer clears `started`.
    static bool done();

    // Back to the values the program starts with (for test fixtures).
    static void resetState();

    Elapsed() = delete;
};
