/*
 * Forwards volume and pan changes for one playback to AudioDevice and keeps the last transform, so
 * it can still be read after the voice has ended.
 */
#include "platform/media/SoundChannel.h"

#include "platform/media/AudioDevice.h"

namespace pf::media {

SoundChannel::SoundChannel(std::shared_ptr<Voice> voice, const SoundTransform& transform)
    : voice_(std::move(voice)), transform_(transform)
{}

void SoundChannel::setSoundTransform(const SoundTransform& transform)
{
    transform_ = transform;
    // Without a voice, only the stored transform changes.
    if (voice_) {
        AudioDevice::setGains(*voice_, stereoGains(transform_));
    }
}

void SoundChannel::setVolume(double volume)
{
    // Changes one field and goes through setSoundTransform, so both gains are recomputed with the
    // other field kept.
    setSoundTransform({volume, transform_.pan});
}

void SoundChannel::setPan(double pan)
{
    setSoundTransform({transform_.volume, pan});
}

bool SoundChannel::playing() const
{
    return voice_ && AudioDevice::playing(*voice_);
}

void SoundChannel::stop()
{
    if (voice_) {
        AudioDevice::stop(*voice_);
    }
}

}  // namespace pf::media
