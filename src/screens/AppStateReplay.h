#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/AppState.h"
#include "level/Chapter.h"

namespace pf::display {
class Bitmap;
}
namespace pf::tiles {
class SparrowTilesheet;
class TileGroup;
class TileLayer;
class TileSprite;
}  // namespace pf::tiles
class TextBox;

// The replay chooser: the won quest levels one at a time, by their position and stored
// step count, beside a breathing mask; activate replays the level shown.
class AppStateReplay : public AppState
{
public:
    enum class States { Wait, DoNothing, ShowNext, ShowPrevious, BackToGallery, Launch };

    static constexpr double FADE = 1.0;
    static constexpr double TITLE_Y = 70.0;
    static constexpr double HELP_ABOVE_BOTTOM = 50.0;
    static constexpr double NUMBER_X = 250.0;
    static constexpr double RECORD_BELOW_CENTRE = 150.0;
    // The mask breathes only at this frame rate or more.
    static constexpr std::int32_t BREATHING_FPS = 51;

    static inline double MASKY = 0.0;

    std::shared_ptr<pf::tiles::TileSprite> curMask;
    std::shared_ptr<pf::tiles::TileGroup> maskGroup;
    std::shared_ptr<pf::tiles::TileLayer> uilayer;
    std::shared_ptr<pf::tiles::SparrowTilesheet> tilesheet;
    double sinidx = 0.0;
    std::int32_t curIdx = 0;
    std::shared_ptr<TextBox> help;
    std::shared_ptr<TextBox> record;
    std::shared_ptr<TextBox> title;
    std::shared_ptr<TextBox> levelnumber;
    std::shared_ptr<pf::display::Bitmap> hide;
    States state = States::DoNothing;
    // How many won levels can be replayed.
    std::int32_t count = 0;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void init() override;
    void update() override;
    void onKeyDown(pf::display::KeyboardEvent& event) override;
    void onButton(std::int32_t button) override;
    void onDown() override;
    void onUp() override;
    void onRight() override;
    void onLeft() override;

private:
    void showLevel();
    void closeCurtain(std::function<void()> then);
};

// Won levels that can be replayed: no more than the quest catalogue holds.
std::int32_t replayCount(std::int32_t levelCount, std::int32_t catalogueLevels);
// The level shown first: the last one replayed, or the first when that is out of reach.
std::int32_t replayFirstIndex(std::int32_t curChallenge, std::int32_t count);
// The stored step count of a won level; 0 when none is stored.
std::int32_t replayRecord(const std::vector<std::int32_t>& records, std::int32_t index);
// Number of levels in a catalogue, all chapters together.
std::int32_t catalogueLevelCount(const ChapterList& chapters);
