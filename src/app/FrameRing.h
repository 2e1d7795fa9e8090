#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The time stamps of the frames of the last second, for the frame-rate meter. A fixed
// ring, so counting a frame never allocates; past CAPACITY frames a second it counts
// the latest CAPACITY.
class FrameRing
{
public:
    static constexpr std::size_t CAPACITY = 1024;

    // Adds the frame stamped `now`, forgets the stamps older than one second (one exactly
    // a second old stays), and answers how many frames remain.
    std::int32_t countFrame(double now);
    std::size_t size() const { return count_; }
    void clear();

private:
    std::array<double, CAPACITY> stamps_{};
    std::size_t oldest_ = 0;
    std::size_t count_ = 0;
};
