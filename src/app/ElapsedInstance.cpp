/*
 * The per-owner twin of Elapsed, with the same done test, except that start keeps the old duration
 * unless given a positive one, so start(0) restarts with it.
 */
#include "app/ElapsedInstance.h"

#include "platform/sys/Clock.h"

bool ElapsedInstance::done()
{
    soFar = pf::sys::Clock::now() - startTime;
    if (soFar > maxtime) {
        started = false;
        return true;
    }
    return false;
}

void ElapsedInstance::start(std::optional<double> duration)
{
    if (duration && *duration > 0) {
        maxtime = *duration;
    }
    soFar = 0;
    startTime = pf::sys::Clock::now();
    started = true;
}

void ElapsedInstance::reset()
{
    start();
}
