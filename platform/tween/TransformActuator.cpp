/*
 * Keeps a sound channel, a duration and an overwrite flag, and turns a volume-and-pan request into
 * one tween of that channel through Actuate::tween.
 */
#include "platform/tween/TransformActuator.h"

#include "platform/media/SoundChannel.h"
#include "platform/tween/Actuate.h"

namespace pf::tween {

TransformActuator::TransformActuator(std::shared_ptr<media::SoundChannel> channel, double duration, bool overwrite)
    : channel_(std::move(channel)), duration_(duration), overwrite_(overwrite)
{}

Actuator TransformActuator::sound(double volume, double pan) const
{
    return Actuate::tween(channel_, duration_, {{"volume", volume}, {"pan", pan}}, overwrite_);
}

}  // namespace pf::tween
