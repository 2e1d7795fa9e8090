#pragma once

#include <cstdint>

namespace pf::sys {

// How many objects of one kind are alive, to find leaks: a member of each counted object.
// A copy is one more object.
template <class Counted> class LiveCount
{
public:
    LiveCount() noexcept { ++alive_; }
    LiveCount(const LiveCount&) noexcept { ++alive_; }
    LiveCount& operator=(const LiveCount&) noexcept { return *this; }
    ~LiveCount() { --alive_; }

    static std::int64_t value() noexcept { return alive_; }

private:
    static inline std::int64_t alive_ = 0;
};

}  // namespace pf::sys
