/*
 * Binds tween property names to getter and setter pairs for display objects, tile sprites and
 * sound channels. Each accessor holds a raw pointer to the target plus member function pointers,
 * so it is valid only while the target lives. A name with no binding gives nullopt.
 */
#include "platform/tween/Properties.h"

#include "platform/display/DisplayObject.h"
#include "platform/media/SoundChannel.h"
#include "platform/tiles/TileSprite.h"

namespace pf::tween {

namespace {

template <class T> Accessor accessor(T& target, double (T::*get)() const, void (T::*set)(double))
{
    T* object = &target;
    // Both closures copy the object pointer and the member pointer, so the accessor does not
    // depend on this call's locals.
    return Accessor{[object, get] { return (object->*get)(); }, [object, set](double value) { (object->*set)(value); }};
}

// alpha, x, y, scaleX, scaleY and rotation, which display objects and tiles share.
template <class T> std::optional<Accessor> placement(T& target, std::string_view name)
{
    // Names must match exactly, case included; anything else falls through to nullopt.
    if (name == "alpha")
        return accessor<T>(target, &T::alpha, &T::setAlpha);
    if (name == "x")
        return accessor<T>(target, &T::x, &T::setX);
    if (name == "y")
        return accessor<T>(target, &T::y, &T::setY);
    if (name == "scaleX")
        return accessor<T>(target, &T::scaleX, &T::setScaleX);
    if (name == "scaleY")
        return accessor<T>(target, &T::scaleY, &T::setScaleY);
    if (name == "rotation")
        return accessor<T>(target, &T::rotation, &T::setRotation);
    return std::nullopt;
}

}  // namespace

std::optional<Accessor> bindProperty(display::DisplayObject& target, std::string_view name)
{
    return placement(target, name);
}

std::optional<Accessor> bindProperty(tiles::TileSprite& target, std::string_view name)
{
    return placement(target, name);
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

}  // namespace pf::tween
