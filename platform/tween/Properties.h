#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf::display {
class DisplayObject;
}
namespace pf::media {
class SoundChannel;
}
namespace pf::tiles {
class TileSprite;
}

namespace pf::tween {

// Reads and writes one named number of one target. Only called while the target lives.
struct Accessor
{
    std::function<double()> get;
    std::function<void(double)> set;
};

// Display objects: "alpha", "x", "y", "scaleX", "scaleY", "rotation".
std::optional<Accessor> bindProperty(display::DisplayObject& target, std::string_view name);
// Tiles: the same names as display objects.
std::optional<Accessor> bindProperty(tiles::TileSprite& target, std::string_view name);
// Sound channels: "volume", "pan".
std::optional<Accessor> bindProperty(media::SoundChannel& target, std::string_view name);

// The named numbers of any other type a tween may move, each bound to a getter and a setter.
template <class T> class Properties
{
public:
    using Getter = std::function<double(const T&)>;
    using Setter = std::function<void(T&, double)>;

    // A later binding of the same name replaces the earlier one.
    static void bind(std::string name, Getter get, Setter set)
    {
        for (Entry& entry : entries()) {
            if (entry.name == name) {
                entry.get = std::move(get);
                entry.set = std::move(set);
                return;
            }
        }
        entries().push_back(Entry{std::move(name), std::move(get), std::move(set)});
    }

    static std::optional<Accessor> find(T& target, std::string_view name)
    {
        for (const Entry& entry : entries()) {
            if (entry.name == name) {
                T* object = &target;
                return Accessor{[object, get = entry.get] { return get(*object); },
                                [object, set = entry.set](double value) { set(*object, value); }};
            }
        }
        return std::nullopt;
    }

private:
    struct Entry
    {
        std::string name;
        Getter get;
        Setter set;
    };

    static std::vector<Entry>& entries()
    {
        static std::vector<Entry> list;
        return list;
    }
};

}  // namespace pf::tween
