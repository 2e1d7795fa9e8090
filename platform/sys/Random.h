#pragma once

#include <cstdint>
#include <vector>

namespace pf::sys {

// The game's one pseudo-random source: the C library's generator, seeded once (at the
// first draw) from the process id and the time of day. A draw joins three of its numbers
// into 32 bits: bits 0-11, 12-23 and 24-31. The generator keeps a state of its own, so
// it gives rand's sequence for a seed without rand's lock; draws come from one thread.
class Random
{
public:
    // A whole number from 0 to n - 1: the 32-bit draw modulo n. Throws pf::Failure for
    // n <= 0; callers handle the empty case themselves.
    static std::int32_t below(std::int32_t n);

    // A double in [0, 1): the 32-bit draw divided by 2^32.
    static double uniform();

    // The 32-bit draw made from three numbers of the C generator.
    static std::uint32_t join(int first, int second, int third);

    // Test seams. seed() seeds the generator as start-up would, as srand() would rand(). script() makes the
    // next draws come from the lists: below() takes raw 32-bit draws, uniform() doubles;
    // a draw past the end of its list throws pf::Failure. restore() ends the script.
    static void seed(unsigned int value);
    static void script(std::vector<std::uint32_t> raw32, std::vector<double> uniforms);
    static void restore();
};

}  // namespace pf::sys
