/*
 * Takes snapshots of how many engine objects are alive and how much heap is in use, then compares
 * two snapshots or prints them side by side. The counters are display objects, listeners, tweens,
 * particle emitters, sound channels and looping voices. countFields pairs each counter's label
 * with a pointer-to-member, so countChanges and printTable walk the same counters in the same
 * order. heapBytes is left out of that list and handled on its own. heapInUse picks its source at
 * compile time, depending on whether AddressSanitizer is on.
 */
#include "tests/soak/LiveCensus.h"

#include "ParticleEngine/ASParticleSystem.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/EventDispatcher.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/SoundChannel.h"
#include "platform/tween/Actuate.h"

#include <iomanip>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer through __SANITIZE_ADDRESS__ and Clang through
// __has_feature(address_sanitizer). The nested #if keeps __has_feature from being evaluated where
// it is not defined.
#define OM_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OM_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef OM_HEAP_FROM_SANITIZER
#include <cstddef>
// The sanitizer runtime's own count; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using Field = std::int64_t LiveCensus::*;

// A function-local static builds the list once, on first use. A counter added here shows up in
// both the change list and the table.
const std::vector<std::pair<const char*, Field>>& countFields()
{
    static const std::vector<std::pair<const char*, Field>> fields{
        {"display objects", &LiveCensus::displayObjects},
        {"listeners", &LiveCensus::listeners},
        {"tweens", &LiveCensus::tweens},
        {"emitters", &LiveCensus::emitters},
        {"sound channels", &LiveCensus::soundChannels},
        {"looping voices", &LiveCensus::loopingVoices},
    };
    return fields;
}

}  // namespace

std::int64_t heapInUse()
{
#ifdef OM_HEAP_FROM_SANITIZER
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    // Large blocks are mapped apart from the arena: both are in use.
    const struct mallinfo2 info = mallinfo2();
    // For example, 1,000,000 arena bytes in use plus 262,144 bytes in mapped blocks gives
    // 1,262,144.
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

LiveCensus LiveCensus::take()
{
    LiveCensus census;
    census.displayObjects = pf::display::DisplayObject::liveCount();
    census.listeners = pf::display::EventDispatcher::liveListenerCount();
    // runningCount returns another integer type, so it is cast to match the other fields.
    census.tweens = static_cast<std::int64_t>(pf::tween::Actuate::runningCount());
    census.emitters = ASParticleSystem::liveCount();
    census.soundChannels = pf::media::SoundChannel::liveCount();
    census.loopingVoices = pf::media::AudioDevice::loopingVoices();
    census.heapBytes = heapInUse();
    return census;
}

// If before.tweens is 3 and after.tweens is 5, the result holds "tweens: 3 -> 5". Equal counts add
// nothing, so an empty vector means no counter moved.
std::vector<std::string> LiveCensus::countChanges(const LiveCensus& before, const LiveCensus& after)
{
    std::vector<std::string> changes;
    for (const auto& [name, field] : countFields())
        if (before.*field != after.*field)
            changes.push_back(std::string(name) + ": " + std::to_string(before.*field) + " -> " +
                              std::to_string(after.*field));
    return changes;
}

void LiveCensus::printTable(std::ostream& out, const LiveCensus& before, const LiveCensus& after)
{
    // Names sit left-aligned in 16 columns and the two values right-aligned in 14 columns each.
    out << std::left << std::setw(16) << "counter" << std::right << std::setw(14) << "warm" << std::setw(14) << "end"
        << '\n';
    for (const auto& [name, field] : countFields())
        out << std::left << std::setw(16) << name << std::right << std::setw(14) << before.*field << std::setw(14)
            << after.*field << '\n';
    // The heap row adds the signed difference: warm 1000 and end 1500 print "(+500)". noshowpos
    // turns the sign back off for later output on the same stream.
    out << std::left << std::setw(16) << "heap (bytes)" << std::right << std::setw(14) << before.heapBytes
        << std::setw(14) << after.heapBytes << "  (" << std::showpos << after.heapBytes - before.heapBytes
        << std::noshowpos << ")\n";
}
