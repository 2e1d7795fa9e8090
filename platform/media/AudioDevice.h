#pragma once

#include "platform/media/OggReader.h"
#include "platform/media/SoundTransform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pf::media {

// Samples in the device's format: kRate Hz, signed 16-bit, kChannels interleaved.
using DeviceSamples = std::vector<std::int16_t>;

// One playback of a sound on a mixer channel; only the device looks inside.
struct Voice;

// Owns the audio device. It is opened on the first play and stays open until close();
// when it cannot be opened, one diagnostic line is written and plays give no voice
// until the next close(). Call from the main thread only: the mixer's thread merely
// counts the channels that end, so no game code ever runs there.
class AudioDevice
{
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // Converts decoded samples to the device's format (no device needed); null when
    // the layout cannot be converted.
    static std::shared_ptr<DeviceSamples> convert(Pcm pcm);

    // Starts playing from a frame, repeating `loops` more times (negative: without end).
    // Null when there is no device, nothing to play from that frame, or no free channel.
    // Throws pf::Failure with the mixer's message when the mixer refuses to play.
    static std::shared_ptr<Voice> start(std::shared_ptr<DeviceSamples> samples, std::size_t fromFrame, int loops,
                                        StereoGains gains);
    static bool playing(const Voice& voice);
    static void setGains(const Voice& voice, StereoGains gains);
    static void stop(const Voice& voice);

    // Voices playing now that repeat without end (themes), to find leaks.
    static int loopingVoices();

    // Stops every voice and closes the device; the next start opens it again.
    static void close();
};

}  // namespace pf::media
