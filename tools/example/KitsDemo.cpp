/*
 * Puts a ring of twelve atlas tiles around the player, plus a help line, a volume readout and a
 * volume bar. The constructor starts a looping tween per tile and makes the tone; a failure there
 * only traces and leaves tone_ empty. onFrame places the ring around the player, renders the layer
 * and redraws the readout and bar from the channel's volume. playTone restarts the tone and tweens
 * its volume down, and the destructor stops this object's tweens and the channel.
 */
#include "KitsDemo.h"

#include "DemoArt.h"
#include "DemoTone.h"

#include "platform/display/Event.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Trace.h"
#include "platform/text/PxTextField.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"
#include "platform/tween/Actuate.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>

using namespace pf::display;
using pf::tween::Actuate;

namespace {

constexpr int kRingTiles = 12;
constexpr double kRingRadius = 110.0;
constexpr double kFadeSeconds = 2.0;
const char* const kFrames[] = {"star", "leaf", "moon"};
const std::uint32_t kColors[] = {0xFFFFFF, 0xFFC080, 0x90D0FF};

}  // namespace

KitsDemo::KitsDemo(Sprite& root, Stage& stage, std::shared_ptr<const DisplayObject> player) : player_(std::move(player))
{
    layer_ = std::make_shared<pf::tiles::TileLayer>(makeDemoAtlas());
    ring_ = layer_->addChild(std::make_shared<pf::tiles::TileGroup>());
    for (int i = 0; i < kRingTiles; ++i) {
        // Frames cycle by i % 3 and colours change every three tiles, so tiles 0-2 take
        // kColors[0], 3-5 kColors[1], 6-8 kColors[2] and 9-11 kColors[0] again; odd tiles are
        // mirrored.
        auto tile = ring_->addChild(std::make_shared<pf::tiles::TileSprite>(kFrames[i % 3]));
        tile->setColor(kColors[(i / 3) % 3]);
        tile->setMirror(i % 2 == 1);
        tile->setScaleX(1.5);
        tile->setScaleY(1.5);
        // Each tile breathes in turn, without end.
        Actuate::tween(tile, 0.6, {{"scaleX", 2.5}, {"scaleY", 2.5}, {"alpha", 0.5}})
            .ease(pf::tween::Quad::easeInOut)
            .delay(i * 0.1)
            .repeat()
            .reflect();
        tiles_.push_back(tile);
    }
    root.addChild(layer_->view());

    auto font = makeDemoFont();
    auto help = root.addChild(std::make_shared<pf::text::PxTextField>(font));
    help->setText(
        "ARROWS OR PAD: MOVE    SPACE OR A: SPARK COLOUR    B: BACK\nENTER: TONE, FADED OUT IN 2 S    ESCAPE: END");
    help->setMultiLine(true);
    help->setWidth(stage.stageWidth() - 40.0);
    help->setAlignment(pf::text::PxTextAlign::CENTER);
    help->setX(20);
    help->setY(stage.stageHeight() - 70.0);

    readout_ = root.addChild(std::make_shared<pf::text::PxTextField>(font));
    readout_->setUseTextColor(true);
    readout_->setColor(0xFFD040);
    readout_->setX(20);
    readout_->setY(64);
    bar_ = root.addChild(std::make_shared<Sprite>());
    bar_->setX(20);
    bar_->setY(92);

    try {
        tone_ = makeDemoTone();
    } catch (...) {
        // A missing tone does not end the program: tone_ stays empty, playTone returns at once,
        // and the readout shows it.
        pf::sys::trace(__FILE__, __LINE__, "no tone: " + pf::describe(std::current_exception()));
    }

    root.addEventListener(
        Event::ENTER_FRAME, [this](Event&) { onFrame(); }, this);
    stage.addEventListener(
        KeyboardEvent::KEY_DOWN,
        [this](Event& e) {
            if (static_cast<KeyboardEvent&>(e).keyCode == 13)
                playTone();
        },
        this);
}

KitsDemo::~KitsDemo()
{
    // Stops the tweens started in the constructor and in playTone, so none of them keeps driving a
    // tile or channel once this object is gone.
    for (const auto& tile : tiles_)
        Actuate::stop(tile);
    if (channel_) {
        Actuate::stop(channel_);
        channel_->stop();
    }
}

void KitsDemo::playTone()
{
    if (!tone_)
        return;
    if (channel_)
        channel_->stop();
    channel_ = tone_->play();
    // A null channel means the tone could not sound, and audio_ keeps that for the readout.
    audio_ = channel_ != nullptr;
    if (!channel_)
        return;
    // The volume eases from full to 0 over 2 s, slowly at first. The callback holds its own copy
    // of this channel, so it stops that channel even after a later press has replaced channel_.
    Actuate::transform(channel_, kFadeSeconds)
        .sound(0.0, 0.0)
        .ease(pf::tween::Quad::easeIn)
        .onComplete([channel = channel_] { channel->stop(); });
}

void KitsDemo::onFrame()
{
    ++frame_;
    ring_->setX(player_->x());
    ring_->setY(player_->y());
    const double turn = frame_ * 0.01;
    for (int i = 0; i < kRingTiles; ++i) {
        // Tiles sit 30 degrees apart on a 110-pixel circle relative to the ring, which follows the
        // player. The whole ring turns 0.01 radian per frame.
        const double angle = turn + 2 * std::numbers::pi * i / kRingTiles;
        auto& tile = tiles_[static_cast<std::size_t>(i)];
        tile->setX(std::cos(angle) * kRingRadius);
        tile->setY(std::sin(angle) * kRingRadius);
        tile->setRotation(frame_ * 2.0 + i * 30.0);
    }
    layer_->render();

    const bool sounding = channel_ && channel_->playing();
    // Volume counts only while the channel plays, so after the fade stops it the readout shows
    // 0.00 and the bar is empty.
    const double volume = sounding ? channel_->volume() : 0.0;
    char line[64];
    if (!tone_)
        std::snprintf(line, sizeof line, "NO TONE");
    else if (!audio_)
        std::snprintf(line, sizeof line, "NO AUDIO DEVICE");
    else
        std::snprintf(line, sizeof line, "TONE VOLUME %.2f", volume);
    readout_->setText(line);
    auto& g = bar_->graphics();
    g.clear();
    g.beginFill(0x404850);
    g.drawRect(0, 0, 300, 10);
    g.beginFill(0xFFD040);
    // The bar is 300 wide at full volume, so a volume of 0.5 fills 150 pixels over the dark track.
    g.drawRect(0, 0, 300 * volume, 10);
}
