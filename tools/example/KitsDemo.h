#pragma once

#include <memory>
#include <vector>

namespace pf::display {
class DisplayObject;
class Sprite;
class Stage;
}  // namespace pf::display
namespace pf::media {
class Sound;
class SoundChannel;
}  // namespace pf::media
namespace pf::text {
class PxTextField;
}
namespace pf::tiles {
class TileGroup;
class TileLayer;
class TileSprite;
}  // namespace pf::tiles

// The kits part of the example: a ring of tiles that follows the player and pulses
// with tweens, a help text and a volume readout in a bitmap font, and a tone that
// Enter plays and fades out over 2 s.
class KitsDemo
{
public:
    KitsDemo(pf::display::Sprite& root, pf::display::Stage& stage,
             std::shared_ptr<const pf::display::DisplayObject> player);
    ~KitsDemo();

private:
    void onFrame();
    void playTone();

    std::shared_ptr<const pf::display::DisplayObject> player_;
    std::shared_ptr<pf::tiles::TileLayer> layer_;
    std::shared_ptr<pf::tiles::TileGroup> ring_;
    std::vector<std::shared_ptr<pf::tiles::TileSprite>> tiles_;
    std::shared_ptr<pf::text::PxTextField> readout_;
    std::shared_ptr<pf::display::Sprite> bar_;
    std::unique_ptr<pf::media::Sound> tone_;
    std::shared_ptr<pf::media::SoundChannel> channel_;
    bool audio_ = true;
    int frame_ = 0;
};
