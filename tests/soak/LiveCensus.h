#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// What the program holds alive at one moment: the objects a forgotten dispose leaves behind,
// and the heap in use.
struct LiveCensus
{
    std::int64_t displayObjects = 0;
    std::int64_t listeners = 0;
    std::int64_t tweens = 0;
    std::int64_t emitters = 0;
    std::int64_t soundChannels = 0;
    std::int64_t loopingVoices = 0;
    std::int64_t heapBytes = 0;

    static LiveCensus take();

    // "name: before -> after" for every count that differs, leaving the heap aside.
    static std::vector<std::string> countChanges(const LiveCensus& before, const LiveCensus& after);
    // A table of every count and the heap, before and after.
    static void printTable(std::ostream& out, const LiveCensus& before, const LiveCensus& after);
};

// Bytes the allocator has handed out and not yet taken back: mallinfo2 in plain builds, the
// sanitizer's own count under AddressSanitizer (which replaces malloc).
std::int64_t heapInUse();
