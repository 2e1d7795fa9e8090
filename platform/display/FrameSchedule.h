#pragma once

#include <cstdint>

namespace pf::display {

// Frames on an integer tick schedule: frame k is due at start + k / rate, whatever
// the display does. A late loop runs the missed frames (at most `maxCatchUp` at
// once; beyond that they are dropped, as after a stall).
class FrameSchedule
{
public:
    FrameSchedule(double rate, double start, int maxCatchUp = 4);

    // Frames to run now; 0 while the next tick has not come.
    int due(double now);
    // When the next frame is due.
    double nextDue() const;

private:
    double rate_;
    double start_;
    int maxCatchUp_;
    std::int64_t done_ = -1;
};

}  // namespace pf::display
