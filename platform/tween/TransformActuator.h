#pragma once

#include "platform/tween/Actuator.h"

#include <memory>

namespace pf::media {
class SoundChannel;
}

namespace pf::tween {

// Actuate::transform(channel, duration): says what to fade.
class TransformActuator
{
public:
    TransformActuator(std::shared_ptr<media::SoundChannel> channel, double duration, bool overwrite);

    // Starts the fade of the channel's volume and pan (-1..1, 0 the centre) to these values.
    Actuator sound(double volume, double pan) const;

private:
    std::shared_ptr<media::SoundChannel> channel_;
    double duration_;
    bool overwrite_;
};

}  // namespace pf::tween
