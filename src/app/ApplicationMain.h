#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "app/App.h"
#include "app/Screens.h"
#include "platform/sys/Text.h"

namespace pf::display {
class BitmapData;
}
namespace pf::media {
class Sound;
}
namespace pf::sys {
struct ByteArray;
}

// Opens the game's window and starts the application in it.
class ApplicationMain
{
public:
    static constexpr std::string_view COMPANY = "QuarnVale";
    static constexpr std::string_view FILE = "ombrelune";
    static constexpr std::string_view PACKAGE = "com.quarnvale.ombrelune";
    static constexpr std::string_view VERSION = "1.0.3";
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 800;
    static constexpr double FRAME_RATE = 62.0;
    static constexpr std::uint32_t BACKGROUND = 0x000000;
    static constexpr std::string_view TITLE = "Quarnvale - Ombrelune";
    static int flags();

    // The entry: puts the screen table in use, starts the game at its loading screen
    // (`screens.init`) and runs it to the end. What escapes is printed as
    // "Error : <text>" and gives the status 1.
    static int entry(const Screens& screens);

    // Records the package and opens the window; once the stage exists, App::main runs.
    // A window runs its frames until it is closed; a headless one (tests) returns at once.
    static void main(ScreenClass first, bool headless = false);

    // An asset of the manifest by id, through the getter of its kind; nothing for an id
    // of no kind.
    using Asset = std::variant<std::monostate, pf::sys::NullableText, std::shared_ptr<pf::sys::ByteArray>,
                               std::shared_ptr<pf::media::Sound>, std::shared_ptr<pf::display::BitmapData>>;
    static Asset getAsset(const std::string& id);

    ApplicationMain() = delete;
};
