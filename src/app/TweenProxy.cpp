/*
 * Animates tiles and text boxes by proxy. The constructor puts an empty sprite on the screen, and
 * tween animates that sprite under the screen's tag. On each update, the Copy callback pushes the
 * sprite's alpha or position into the real targets. The alphaInto and placeInto factories build
 * those callbacks. removing wraps the sprite's removal into a completion callback.
 */
#include "app/TweenProxy.h"

#include <utility>

#include "app/AppState.h"
#include "app/TextBox.h"
#include "platform/display/Sprite.h"
#include "platform/sys/Failure.h"
#include "platform/tiles/TileSprite.h"

namespace {

void requireTile(const std::shared_ptr<pf::tiles::TileSprite>& tile)
{
    // Checked when the Copy is built, so a missing tile fails at once rather than at the first
    // tween step.
    if (!tile)
        throw pf::Failure("TweenProxy: no tile to copy into");
}

}  // namespace

TweenProxy::TweenProxy(AppState& screen, Copy copy, double alpha, double x, double y)
    : screen_(&screen), sprite_(std::make_shared<pf::display::Sprite>()), copy_(std::move(copy))
{
    sprite_->setAlpha(alpha);
    sprite_->setX(x);
    sprite_->setY(y);
    screen.addChild(sprite_);
}

pf::tween::Actuator TweenProxy::tween(double duration, pf::tween::Actuate::PropertyList to) const
{
    // The sprite is held weakly: once it is gone nothing is copied any more.
    const std::weak_ptr<pf::display::Sprite> moved = sprite_;
    // The Copy is captured by value, so the update callback does not depend on this TweenProxy
    // object still existing.
    return pf::tween::Actuate::tween(sprite_, duration, to).owner(screen_->tag()).onUpdate([moved, copy = copy_] {
        const auto proxy = moved.lock();
        if (proxy && copy)
            copy(*proxy);
    });
}

void TweenProxy::remove() const
{
    screen_->removeChild(sprite_);
}

std::function<void()> TweenProxy::removing(std::function<void()> then) const
{
    // Captures a copy of the proxy that shares its sprite and raw screen pointer, so the screen
    // must still be alive when this completion runs.
    return [proxy = *this, then = std::move(then)] {
        proxy.remove();
        if (then)
            then();
    };
}

TweenProxy::Copy TweenProxy::alphaInto(std::vector<std::shared_ptr<TextBox>> boxes)
{
    return [boxes = std::move(boxes)](const pf::display::Sprite& proxy) {
        for (const auto& box : boxes) {
            // A null box in the list is skipped rather than failing the step.
            if (!box)
                continue;
            box->setAlpha(proxy.alpha());
            // update is what pushes the box's new alpha into its text field.
            box->update();
        }
    };
}

TweenProxy::Copy TweenProxy::alphaInto(std::shared_ptr<pf::tiles::TileSprite> tile, std::function<void()> render)
{
    requireTile(tile);
    return [tile = std::move(tile), render = std::move(render)](const pf::display::Sprite& proxy) {
        // render runs after the value is set, so the layer is redrawn with it. An empty render
        // leaves the redraw to the caller.
        tile->setAlpha(proxy.alpha());
        if (render)
            render();
    };
}

TweenProxy::Copy TweenProxy::placeInto(std::shared_ptr<pf::tiles::TileSprite> tile, std::function<void()> render)
{
    requireTile(tile);
    return [tile = std::move(tile), render = std::move(render)](const pf::display::Sprite& proxy) {
        tile->setX(proxy.x());
        tile->setY(proxy.y());
        if (render)
            render();
    };
}
