/*
 * Clock answers the steady clock's seconds plus START_OFFSET, unless useFake has set a fake time;
 * from then on only sleep and advance move it, until restore.
 */
#include "platform/sys/Clock.h"

#include <chrono>
#include <optional>
#include <thread>

namespace pf::sys {

namespace {

std::optional<double> fakeNow;

}  // namespace

double Clock::now()
{
    if (fakeNow)
        return *fakeNow;
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return START_OFFSET + std::chrono::duration<double>(sinceEpoch).count();
}

void Clock::sleep(double seconds)
{
    // Written as a negated comparison so that NaN is also skipped.
    if (!(seconds > 0))
        return;
    if (fakeNow) {
        *fakeNow += seconds;
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void Clock::useFake(double start)
{
    fakeNow = start;
}

void Clock::advance(double seconds)
{
    if (fakeNow)
        *fakeNow += seconds;
}

void Clock::restore()
{
    fakeNow.reset();
}

}  // namespace pf::sys
