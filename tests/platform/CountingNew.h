#pragma once

// Counts the C++ allocations of a test program while `allocationsCounted` is set.
// Replaces the global operator new, so include it from exactly one source of a program.

#include <cstdlib>
#include <new>

namespace {

bool allocationsCounted = false;
long allocationCount = 0;

void* countedAllocation(std::size_t size) noexcept
{
    if (allocationsCounted)
        ++allocationCount;
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

// The replacements pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every plain and nothrow form is replaced, so whatever one of them allocates the
// matching delete frees (the sanitizer checks that they pair up).
void* operator new(std::size_t size)
{
    if (void* p = countedAllocation(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    if (void* p = countedAllocation(size))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return countedAllocation(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return countedAllocation(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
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
