/*
 * Builds the display half of the example under a root sprite and animates it from stage events.
 * The constructor paints a checkered floor and adds a fountain sprite whose graphics are refilled
 * every frame from one tilesheet. It also adds a player sprite holding a scaled picture and a row
 * of lamps, then hooks handlers to the root's frame event and the stage's key and pad events. The
 * key and pad handlers only store direction, tint and lamp state, and onFrame reads that state to
 * move the player and redraw the sparks.
 */
#include "DisplayDemo.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/JoystickEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Lib.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using namespace pf::display;

namespace {

constexpr int kLampCount = 8;  // left, up, right, down, space, A, B, X
constexpr int kSparks = 400;
constexpr double kSpeed = 6.0;

// A picture painted from filled rectangles.
std::shared_ptr<BitmapData> paint(int w, int h, const std::function<void(Graphics&)>& draw)
{
    Sprite painter;
    draw(painter.graphics());
    auto picture = std::make_shared<BitmapData>(w, h, true, 0);
    picture->draw(painter);
    return picture;
}

std::shared_ptr<BitmapData> maskPicture()
{
    return paint(64, 64, [](Graphics& g) {
        g.beginFill(0xF4E9D0);
        g.drawRect(8, 8, 48, 48);
        g.beginFill(0x2A2230);
        g.drawRect(16, 22, 12, 8);
        g.drawRect(36, 22, 12, 8);
        g.beginFill(0xC04040);
        g.drawRect(24, 42, 16, 4);
    });
}

// A soft square glow: nested squares whose alpha adds up towards the middle.
std::shared_ptr<BitmapData> glowPicture()
{
    return paint(16, 16, [](Graphics& g) {
        // Square i is inset by i on each side: i = 0 covers all 16 by 16 pixels and i = 7 only the
        // middle 2 by 2, so the edge gets one 0.12 fill and the middle gets eight.
        for (int i = 0; i < 8; ++i) {
            g.beginFill(0xFFFFFF, 0.12);
            g.drawRect(i, i, 16 - 2 * i, 16 - 2 * i);
        }
    });
}

const unsigned kTints[] = {0xFFFFFF, 0xFFB060, 0x80C0FF, 0xA0FF90};

}  // namespace

DisplayDemo::DisplayDemo(Sprite& root, Stage& stage) : stage_(stage), sparks_(glowPicture())
{
    const double w = stage.stageWidth();
    const double h = stage.stageHeight();

    auto floor = root.addChild(std::make_shared<Sprite>());
    // Squares are laid while their left or top edge is still inside the stage, so the last row and
    // column may hang over: a height of 800 gives 13 rows (12 * 64 = 768 < 800) and a width of
    // 1280 gives 20 columns.
    for (int y = 0; y * 64 < h; ++y)
        for (int x = 0; x * 64 < w; ++x) {
            floor->graphics().beginFill((x + y) % 2 == 0 ? 0x1C2430 : 0x232C3A);
            floor->graphics().drawRect(x * 64, y * 64, 64, 64);
        }

    fountain_ = root.addChild(std::make_shared<Sprite>());
    fountain_->setX(w * 0.5);
    fountain_->setY(h * 0.75);
    sparks_.addTileRect(Rectangle(0, 0, 16, 16), Point(8, 8));

    player_ = root.addChild(std::make_shared<Sprite>());
    // Doubling the 64-pixel picture makes it 128 wide, and the -64 offsets put its middle on the
    // player's origin, so the rotation and scale in onFrame pivot about its centre.
    auto mask = player_->addChild(std::make_shared<Bitmap>(maskPicture(), true));
    mask->setScaleX(2);
    mask->setScaleY(2);
    mask->setX(-64);
    mask->setY(-64);
    player_->setX(w * 0.5);
    player_->setY(h * 0.4);

    for (int i = 0; i < kLampCount; ++i) {
        auto lamp = root.addChild(std::make_shared<Sprite>());
        lamp->setX(20 + i * 40);
        lamp->setY(20);
        lamps_.push_back(lamp);
        setLamp(i, false);
    }

    root.addEventListener(
        Event::ENTER_FRAME, [this](Event&) { onFrame(); }, this);
    stage.addEventListener(
        KeyboardEvent::KEY_DOWN, [this](Event& e) { onKeyDown(static_cast<KeyboardEvent&>(e).keyCode); }, this);
    stage.addEventListener(
        KeyboardEvent::KEY_UP, [this](Event& e) { onKeyUp(static_cast<KeyboardEvent&>(e).keyCode); }, this);
    stage.addEventListener(
        JoystickEvent::AXIS_MOVE,
        [this](Event& e) {
            const auto& j = static_cast<JoystickEvent&>(e);
            onAxis(j.x, j.y);
        },
        this);
    stage.addEventListener(
        JoystickEvent::BUTTON_DOWN, [this](Event& e) { onButton(static_cast<JoystickEvent&>(e).id, true); }, this);
    stage.addEventListener(
        JoystickEvent::BUTTON_UP, [this](Event& e) { onButton(static_cast<JoystickEvent&>(e).id, false); }, this);
}

void DisplayDemo::setLamp(int index, bool on)
{
    auto& g = lamps_[static_cast<std::size_t>(index)]->graphics();
    g.clear();
    g.beginFill(on ? 0xFFD040 : 0x404850);
    g.drawRect(0, 0, 30, 30);
}

void DisplayDemo::onKeyDown(int code)
{
    // The cases lighting lamps 0 to 3 set one axis to -1 or +1, the lamp-4 case steps the tint and
    // wraps 3 back to 0, and one case ends the program through Lib::close. Any other code does
    // nothing.
    switch (code) {
    case 37:
        keyX_ = -1;
        setLamp(0, true);
        break;
    case 38:
        keyY_ = -1;
        setLamp(1, true);
        break;
    case 39:
        keyX_ = 1;
        setLamp(2, true);
        break;
    case 40:
        keyY_ = 1;
        setLamp(3, true);
        break;
    case 32:
        tint_ = (tint_ + 1) % 4;
        setLamp(4, true);
        break;
    case 27: Lib::close(); break;
    default: break;
    }
}

void DisplayDemo::onKeyUp(int code)
{
    switch (code) {
    case 37:
        keyX_ = 0;
        setLamp(0, false);
        break;
    case 38:
        keyY_ = 0;
        setLamp(1, false);
        break;
    case 39:
        keyX_ = 0;
        setLamp(2, false);
        break;
    case 40:
        keyY_ = 0;
        setLamp(3, false);
        break;
    case 32: setLamp(4, false); break;
    default: break;
    }
}

void DisplayDemo::onAxis(double x, double y)
{
    // A dead zone of 0.2: a reading of 0.15 becomes 0, while -0.5 passes through unchanged and is
    // not rescaled.
    padX_ = std::fabs(x) > 0.2 ? x : 0.0;
    padY_ = std::fabs(y) > 0.2 ? y : 0.0;
}

void DisplayDemo::onButton(int id, bool down)
{
    if (id == 0 && down)
        tint_ = (tint_ + 1) % 4;
    if (id == 1 && down) {
        player_->setX(stage_.stageWidth() * 0.5);
        player_->setY(stage_.stageHeight() * 0.4);
    }
    if (id >= 0 && id <= 2)
        setLamp(5 + id, down);
}

void DisplayDemo::onFrame()
{
    ++frame_;
    // Keys and stick add up: with keyX_ = 1 and padX_ = 0.5 the player moves 1.5 * 6 = 9 pixels
    // this frame, and the clamp holds it inside the stage.
    player_->setX(std::clamp(player_->x() + (keyX_ + padX_) * kSpeed, 0.0, static_cast<double>(stage_.stageWidth())));
    player_->setY(std::clamp(player_->y() + (keyY_ + padY_) * kSpeed, 0.0, static_cast<double>(stage_.stageHeight())));
    player_->setRotation(std::sin(frame_ * 0.05) * 8.0);
    const double pulse = 1.0 + 0.03 * std::sin(frame_ * 0.11);
    player_->setScaleX(pulse);
    player_->setScaleY(pulse);

    // Sparks on fixed paths, so the picture depends only on the frame number.
    const unsigned tint = kTints[tint_];
    sparkData_.clear();
    for (int i = 0; i < kSparks; ++i) {
        // life runs from 0 to 1 over 100 frames and then wraps. The per-index offset staggers the
        // sparks so their births spread out instead of coming all at once.
        const double life = std::fmod(frame_ * 0.01 + i * 0.618034, 1.0);
        const double angle = -std::numbers::pi * (0.25 + 0.5 * std::fmod(i * 0.7548776, 1.0));
        const double reach = 320.0 * life;
        // Each spark adds nine values in the order the flags ask for: x, y, tile 0, scale,
        // rotation, red, green, blue in 0..1, then alpha. At life 0.5 a spark is 160 out along its
        // angle and 50 lower from the gravity term, with scale 1.25 and alpha 0.3.
        sparkData_.insert(sparkData_.end(), {std::cos(angle) * reach, std::sin(angle) * reach + 200.0 * life * life,
                                             0.0, 2.0 - 1.5 * life, frame_ * 3.0 + i, ((tint >> 16) & 0xFF) / 255.0,
                                             ((tint >> 8) & 0xFF) / 255.0, (tint & 0xFF) / 255.0, 0.6 * (1.0 - life)});
    }
    fountain_->graphics().clear();
    sparks_.drawTiles(fountain_->graphics(), sparkData_, true,
                      Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA |
                          Tilesheet::TILE_BLEND_ADD);
}
