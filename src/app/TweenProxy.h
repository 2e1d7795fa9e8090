#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Actuate.h"

class AppState;
class TextBox;
namespace pf::display {
class Sprite;
}
namespace pf::tiles {
class TileSprite;
}

// A tile or a group of text boxes is never the target of a tween: the screen tweens this
// empty sprite instead, and every step copies the sprite's values into what it stands for.
// The sprite lies on the screen's layer, and its tweens belong to the screen, so they stop
// with it.
class TweenProxy
{
public:
    // Copies the proxy's values into what it stands for, after every step.
    using Copy = std::function<void(const pf::display::Sprite& proxy)>;

    // Adds an empty sprite with the given alpha and position to the screen's layer.
    TweenProxy(AppState& screen, Copy copy, double alpha = 1.0, double x = 0.0, double y = 0.0);

    const std::shared_ptr<pf::display::Sprite>& sprite() const { return sprite_; }

    // Tweens the sprite's named values; chain ease, delay and completion on the result.
    pf::tween::Actuator tween(double duration, pf::tween::Actuate::PropertyList to) const;
    // Takes the sprite off the screen; a second time does nothing.
    void remove() const;
    // A completion that takes the sprite off the screen, then runs `then` when given.
    std::function<void()> removing(std::function<void()> then = nullptr) const;

    // Each box takes the proxy's alpha and is updated.
    static Copy alphaInto(std::vector<std::shared_ptr<TextBox>> boxes);
    // The tile takes the proxy's alpha, then `render` redraws its layer.
    static Copy alphaInto(std::shared_ptr<pf::tiles::TileSprite> tile, std::function<void()> render);
    // The tile takes the proxy's x and y, then `render` redraws its layer.
    static Copy placeInto(std::shared_ptr<pf::tiles::TileSprite> tile, std::function<void()> render);

private:
    AppState* screen_;
    std::shared_ptr<pf::display::Sprite> sprite_;
    Copy copy_;
};
