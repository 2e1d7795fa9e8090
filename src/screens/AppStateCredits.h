#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppState.h"
#include "platform/sys/Text.h"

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

// The credits: under the title and the version, the lines of the built-in credits of the
// current language one after the other, a role over its names, fading in and out over a
// faint breathing mask, until Escape or pad B returns to the title.
class AppStateCredits : public AppState
{
public:
    enum class States { Init, DoNothing, Fade, Next, End };

    static constexpr double FADE = 1.0;
    static constexpr double SHOWN = 3.0;
    static constexpr double MASK_ALPHA = 0.1;
    static constexpr double TITLE_Y = 50.0;
    static constexpr double VERSION_Y = 80.0;
    static constexpr double VERSION_X = 200.0;
    static constexpr double ROLE_ABOVE_CENTRE = 80.0;
    // Stages this high or less use the low-resolution fonts.
    static constexpr double LOWRES_HEIGHT = 700.0;

    static inline double MASKY = 0.0;

    double sinidx = 0.0;
    std::shared_ptr<pf::tiles::TileSprite> curMask;
    std::shared_ptr<pf::tiles::TileGroup> maskGroup;
    std::shared_ptr<pf::tiles::TileLayer> uilayer;
    std::shared_ptr<pf::tiles::SparrowTilesheet> tilesheet;
    std::vector<std::string> texts;
    std::int32_t idx = 0;
    std::shared_ptr<TextBox> version;
    std::shared_ptr<TextBox> sm;
    std::shared_ptr<TextBox> who;
    std::shared_ptr<TextBox> what;
    std::shared_ptr<pf::display::Bitmap> hide;
    States state = States::Init;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void init() override;
    void update() override;
    void onKeyDown(pf::display::KeyboardEvent& event) override;
    void onButton(std::int32_t button) override;

private:
    void showLine();
    void fadeTexts(double from, double to, double delay, std::function<void()> then);
};

// One element of the credits: its role and its names, one a line.
struct CreditsLine
{
    std::string role;
    std::string names;

    bool operator==(const CreditsLine&) const = default;
};

// The elements of the credits text, split at each line break (a final one gives an empty
// last element, the pause at the end of the cycle).
std::vector<std::string> creditsElements(std::string_view text);
// "Role/Name/Name": the first field is the role, every further field a name.
CreditsLine creditsLine(std::string_view element);
// The built-in resources that may hold the credits in `language`, in the order they are
// tried: the language's own ("credits_fr"), then the English ones.
std::vector<std::string> creditsResources(const pf::sys::NullableText& language);
// The font base for the big ("ubuntu_big") or small ("ubuntip") text at a stage height.
std::string creditsFont(bool big, double stageHeight);
