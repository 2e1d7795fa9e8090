/*
 * start stamps the clock and clears soFar; done refreshes soFar on every call, so soFar also holds
 * the time passed so far.
 */
#include "app/Elapsed.h"

#include "platform/sys/Clock.h"

void Elapsed::start(double duration)
{
    soFar = 0;
    maxtime = duration;
    startTime = pf::sys::Clock::now();
    started = true;
}

bool Elapsed::done()
{
    soFar = pf::sys::Clock::now() - startTime;
    if (soFar > maxtime) {
        started = false;
        return true;
    }
    return false;
}

void Elapsed::resetState()
{
    started = false;
    startTime = 0;
    maxtime = 0;
    soFar = 0;
}
