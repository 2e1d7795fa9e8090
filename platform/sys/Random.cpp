/*
 * Keeps the process-wide random state in file globals. One part is a random_r generator with its
 * own 128-byte state, seeded from the pid and the time on the first unscripted draw unless seed()
 * ran first. The other is a test script that, while active, hands out queued values instead.
 * Scripted below() and uniform() read separate lists with separate positions, so each list is used
 * up on its own.
 */
#include "platform/sys/Random.h"

#include "platform/sys/Failure.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <sys/time.h>
#include <unistd.h>

namespace pf::sys {

namespace {

struct Script
{
    bool active = false;
    std::vector<std::uint32_t> raw32;
    std::size_t nextRaw = 0;
    std::vector<double> uniforms;
    std::size_t nextUniform = 0;
};

Script scripted;
bool seeded = false;

// The C library's generator with a state of our own: the same sequence as srand/rand for a
// seed, without the lock rand takes at every call. 128 bytes of state is rand's own kind.
struct Generator
{
    // Aligned for int32 because random_r works on the state as 32-bit words.
    alignas(std::int32_t) char state[128] = {};
    random_data data{};
};

Generator generator;

int nextNumber()
{
    std::int32_t number = 0;
    random_r(&generator.data, &number);
    return number;
}

void seedOnce()
{
    if (seeded)
        return;
    timeval now{};
    gettimeofday(&now, nullptr);
    const auto pid = static_cast<unsigned long>(getpid());
    const auto micros = static_cast<unsigned long>(now.tv_sec) * 1000000ul + static_cast<unsigned long>(now.tv_usec);
    // Shifting the pid up 16 bits keeps two processes started in the same microsecond apart.
    Random::seed(static_cast<unsigned int>((pid << 16) ^ micros));
}

std::uint32_t draw32()
{
    if (scripted.active) {
        if (scripted.nextRaw >= scripted.raw32.size())
            throw Failure("Random: scripted draws used up");
        return scripted.raw32[scripted.nextRaw++];
    }
    seedOnce();
    // Separate statements fix the call order, which join's arguments would leave unspecified; the
    // first number fills the low bits.
    const int first = nextNumber();
    const int second = nextNumber();
    const int third = nextNumber();
    return Random::join(first, second, third);
}

}  // namespace

std::uint32_t Random::join(int first, int second, int third)
{
    return (static_cast<std::uint32_t>(first) & 0xFFFu) | ((static_cast<std::uint32_t>(second) & 0xFFFu) << 12) |
           ((static_cast<std::uint32_t>(third) & 0xFFu) << 24);
}

std::int32_t Random::below(std::int32_t n)
{
    if (n <= 0)
        throw Failure("Random: no whole number below " + std::to_string(n));
    return static_cast<std::int32_t>(draw32() % static_cast<std::uint32_t>(n));
}

double Random::uniform()
{
    if (scripted.active) {
        if (scripted.nextUniform >= scripted.uniforms.size())
            throw Failure("Random: scripted draws used up");
        return scripted.uniforms[scripted.nextUniform++];
    }
    // The largest draw, 0xFFFFFFFF, gives just under 1, so 1.0 is never returned.
    return draw32() / 4294967296.0;
}

void Random::seed(unsigned int value)
{
    initstate_r(value, generator.state, sizeof generator.state, &generator.data);
    seeded = true;
}

void Random::script(std::vector<std::uint32_t> raw32, std::vector<double> uniforms)
{
    // Resets both read positions, so a new script starts from the front of its lists.
    scripted = Script{true, std::move(raw32), 0, std::move(uniforms), 0};
}

void Random::restore()
{
    scripted = Script{};
}

}  // namespace pf::sys
