#include "platform/tween/Properties.h"

#include "platform/display/DisplayObject.h"
#include "platform/media/SoundChannel.h"

namespace pf::tween {

namespace {

template <class T>
Accessor accessor(T& target, double (T::*get)() const, void (T::*set)(double))
{
    T* object = &target;
    return Accessor{[object, get] { return (object->*get)(); }, [object, set](double value) { (object->*set)(value); }};
}

} // namespace

std::optional<Accessor> bindProperty(display::DisplayObject& target, std::string_view name)
{
    using display::DisplayObject;
    if (name == "alpha")
        return accessor(target, &DisplayObject::alpha, &DisplayObject::setAlpha);
    if (name == "x")
        return accessor(target, &DisplayObject::x, &DisplayObject::setX);
    if (name == "y")
        return accessor(target, &DisplayObject::y, &DisplayObject::setY);
    if (name == "scaleX")
        return accessor(target, &DisplayObject::scaleX, &DisplayObject::setScaleX);
    if (name == "scaleY")
        return accessor(target, &DisplayObject::scaleY, &DisplayObject::setScaleY);
    if (name == "rotation")
        return accessor(target, &DisplayObject::rotation, &DisplayObject::setRotation);
    return std::nullopt;
}

std::optional<Accessor> bindProperty(media::SoundChannel& target, std::string_view name)
{
    using media::SoundChannel;
    if (name == "volume")
        return accessor(target, &SoundChannel::volume, &SoundChannel::setVolume);
    if (name == "pan")
        return accessor(target, &SoundChannel::pan, &SoundChannel::setPan);
    return std::nullopt;
}

} // namespace pf::tween
