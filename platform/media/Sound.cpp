/*
 * Decodes a sound once into device-format samples and starts any number of playbacks of them
 * through AudioDevice, wrapping each started voice in a SoundChannel.
 */
#include "platform/media/Sound.h"

#include "platform/media/OggReader.h"
#include "platform/sys/Failure.h"

#include <cmath>

namespace pf::media {

Sound::Sound(const std::string& path, bool /*isMusic*/) : samples_(AudioDevice::convert(readOggVorbis(path)))
{
    if (!samples_) {
        throw Failure("Could not load:" + path);
    }
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform& transform) const
{
    // Converts milliseconds to frames: 1500 ms gives floor(1500 × 44100 / 1000) = 66150. A start
    // past the end clamps to frames, and a negative start stays at 0.
    const double frame = std::floor(startTime * AudioDevice::kRate / 1000.0);
    const std::size_t frames = samples_->size() / AudioDevice::kChannels;
    std::size_t fromFrame = 0;  // also for a start that is not a number
    if (frame >= static_cast<double>(frames)) {
        fromFrame = frames;
    } else if (frame > 0.0) {
        fromFrame = static_cast<std::size_t>(frame);
    }
    auto voice = AudioDevice::start(samples_, fromFrame, loops, stereoGains(transform));
    if (!voice) {
        return nullptr;
    }
    return std::make_shared<SoundChannel>(std::move(voice), transform);
}

}  // namespace pf::media
