#pragma once

// Counts the C++ allocations of a test program while `allocationsCounted` is set.
// Replaces the global operator new, so include it from exactly one source of a program.

#include <cstdlib>
#include <new>

namespace {

bool allocationsCounted = false;
long allocationCount = 0;

} // namespace

// The replacements pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (allocationsCounted)
        ++allocationCount;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

#pragma GCC diagnostic pop

// Allocations made by `run`.
template <class F>
long allocationsOf(F&& run)
{
    allocationCount = 0;
    allocationsCounted = true;
    run();
    allocationsCounted = false;
    return allocationCount;
}
