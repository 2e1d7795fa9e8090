#pragma once

#include "platform/media/SoundTransform.h"
#include "platform/sys/LiveCount.h"

#include <cstdint>
#include <memory>

namespace pf::media {

struct Voice;

// One playing sound. Volume and pan can be read and changed at any time, also after the
// sound ended (the values are kept; they only reach the mixer while it plays).
class SoundChannel
{
public:
    // Made by Sound::play.
    SoundChannel(std::shared_ptr<Voice> voice, const SoundTransform& transform);
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Channels alive in the program, playing or not, to find leaks.
    static std::int64_t liveCount() { return sys::LiveCount<SoundChannel>::value(); }

    const SoundTransform& soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& transform);
    double volume() const { return transform_.volume; }
    void setVolume(double volume);
    double pan() const { return transform_.pan; }
    void setPan(double pan);

    // False once the sound played to its end or was stopped.
    bool playing() const;
    void stop();

private:
    [[no_unique_address]] sys::LiveCount<SoundChannel> live_;
    std::shared_ptr<Voice> voice_;
    SoundTransform transform_;
};

}  // namespace pf::media
