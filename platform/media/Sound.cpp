#include "platform/media/Sound.h"

#include "platform/media/OggReader.h"
#include "platform/sys/Failure.h"

#include <cmath>

namespace pf::media {

Sound::Sound(const std::string& path, bool /*isMusic*/)
    : samples_(AudioDevice::convert(readOggVorbis(path)))
{
    if (!samples_) {
        throw Failure("Could not load:" + path);
    }
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform& transform) const
{
    const double frame = std::floor(startTime * AudioDevice::kRate / 1000.0);
    const std::size_t frames = samples_->size() / AudioDevice::kChannels;
    // Also keeps a NaN start at the beginning.
    const std::size_t fromFrame = frame > 0.0 ? (frame < static_cast<double>(frames) ? static_cast<std::size_t>(frame) : frames) : 0;
    auto voice = AudioDevice::start(samples_, fromFrame, loops, stereoGains(transform));
    if (!voice) {
        return nullptr;
    }
    return std::make_shared<SoundChannel>(std::move(voice), transform);
}

} // namespace pf::media
