#pragma once

#include "platform/media/AudioDevice.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"

#include <memory>
#include <string>

namespace pf::media {

// A whole Ogg Vorbis sound, decoded once and played any number of times at once.
class Sound
{
public:
    // Throws pf::Failure "Could not load:" + path when the file is missing or not Ogg Vorbis.
    // Music is mixed like effects, each play on its own channel, so two themes can fade together.
    explicit Sound(const std::string& path, bool isMusic = false);

    // Plays from startTime milliseconds and repeats from there `loops` more times;
    // a negative count repeats without end. Null when no audio device could be opened,
    // every mixer channel is busy, or startTime lies past the end.
    // Throws pf::Failure when the mixer refuses to play.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0, const SoundTransform& transform = {}) const;

private:
    std::shared_ptr<DeviceSamples> samples_;
};

}  // namespace pf::media
