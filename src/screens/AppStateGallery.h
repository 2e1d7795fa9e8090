#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/CellType.h"
#include "platform/tween/Easing.h"

namespace pf::display {
class Bitmap;
}
namespace pf::tiles {
class SparrowTilesheet;
class TileGroup;
class TileLayer;
class TileSprite;
}  // namespace pf::tiles
class Flame;
class TextBox;
struct ParticleSystemEntry;

// The mask gallery: the collected masks one at a time with their flame, name and
// description; previous and next slide one mask out and the next one in.
class AppStateGallery : public AppState
{
public:
    enum class States { Init, DoNothing, ShowNext, ShowPrevious, WaitChoice, End };

    static constexpr double FADE = 1.0;
    static constexpr double LEAVE_DELAY = 0.1;
    static constexpr double SLIDE = 0.3;
    static constexpr double OFFSTAGE = 100.0;
    static constexpr double TEXT_GAP = 20.0;
    static constexpr double MASK_ABOVE_CENTRE = 50.0;

    std::shared_ptr<TextBox> maskDesc;
    std::shared_ptr<TextBox> maskName;
    std::int32_t index = 0;
    std::int32_t galleryLength = 0;
    std::shared_ptr<Flame> flame;
    // Null until the first mask is drawn.
    std::shared_ptr<pf::tiles::TileSprite> curMask;
    std::shared_ptr<pf::tiles::TileLayer> uilayer;
    std::shared_ptr<pf::tiles::TileGroup> maskGroup;
    std::shared_ptr<pf::tiles::SparrowTilesheet> tilesheet;
    std::shared_ptr<pf::display::Bitmap> hide;
    // Unset when the gallery is empty.
    std::optional<States> state;
    // The masks of the saved gallery that decode, in their stored order.
    std::vector<CellType> masks;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void init() override;
    void update() override;
    void dispose() override;
    void onKeyDown(pf::display::KeyboardEvent& event) override;
    void onButton(std::int32_t button) override;
    void onDown() override;
    void onUp() override;
    void onRight() override;
    void onLeft() override;

    virtual void move(double x, double d = 0.0);
    virtual void updateDescription(const std::string& icon);
    virtual void drawMask(const CellType& type, double x = 0.0);
    virtual CellType getCurrentMaskType();

private:
    bool browsing() const;
    void slide(double to, pf::tween::Ease ease, std::function<void()> then);
};

// The kinds of the mask codes that decode, in order; each code that does not is left out
// with a diagnostic.
std::vector<CellType> decodeGallery(const std::vector<std::string>& codes);
// The icon of the mask picture: "happy" for every coloured mask.
std::string galleryTileIcon(const CellType& type);
// The key of the kind's flame preset: its constructor name in lower case.
std::string galleryPresetKey(const CellType& type);

// The flame shown behind a mask: its emitter file and its offset below the mask.
struct GalleryFlame
{
    std::string file;
    double y = 0.0;

    bool operator==(const GalleryFlame&) const = default;
};
// The flame of a kind given its preset (null when there is none); coloured masks burn
// their colour's emitter, placed by the "color" preset. Null: no flame.
std::optional<GalleryFlame> galleryFlame(const CellType& type, bool hd,
                                         const std::optional<ParticleSystemEntry>& preset);
