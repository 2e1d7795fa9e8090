#include "platform/display/FrameSchedule.h"

#include <algorithm>
#include <cmath>

namespace pf::display {

FrameSchedule::FrameSchedule(double rate, double start, int maxCatchUp)
    : rate_(rate > 0.0 ? rate : 60.0), start_(start), maxCatchUp_(std::max(1, maxCatchUp))
{}

int FrameSchedule::due(double now)
{
    if (!(now >= start_))
        return 0;
    // A clock reading exactly on a tick must count as that tick despite rounding.
    const std::int64_t tick = static_cast<std::int64_t>(std::floor((now - start_) * rate_ + 1e-7));
    if (tick <= done_)
        return 0;
    const std::int64_t missed = tick - done_;
    done_ = tick;
    return static_cast<int>(std::min<std::int64_t>(missed, maxCatchUp_));
}

double FrameSchedule::nextDue() const
{
    return start_ + static_cast<double>(done_ + 1) / rate_;
}

}  // namespace pf::display
