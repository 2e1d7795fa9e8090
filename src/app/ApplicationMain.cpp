/*
 * Starts the program. entry puts the screen table in use and calls main with the loading screen.
 * main records the package and opens a window or a headless stage, whose ready callback runs
 * App::main. getAsset maps manifest ids to the Assets getter of their kind. An exception from
 * anywhere in that chain ends as one printed line and status 1.
 */
#include "app/ApplicationMain.h"

#include <cstdio>
#include <exception>

#include "app/Assets.h"
#include "platform/display/Lib.h"
#include "platform/media/AudioDevice.h"
#include "platform/sys/Failure.h"

int ApplicationMain::flags()
{
    using pf::display::Lib;
    return Lib::HARDWARE | Lib::VSYNC | Lib::HW_AA;
}

int ApplicationMain::entry(const Screens& screens)
{
    int status = 0;
    try {
        Screens::use(screens);
        main(screens.init);
    } catch (...) {
        std::printf("Error : %s\n", pf::describe(std::current_exception()).c_str());
        std::fflush(stdout);
        status = 1;
    }
    // Runs on both the normal path and the failing path, after main returns.
    pf::media::AudioDevice::close();
    return status;
}

void ApplicationMain::main(ScreenClass first, bool headless)
{
    using pf::display::Lib;
    Lib::setPackage(std::string(COMPANY), std::string(FILE), std::string(PACKAGE), std::string(VERSION));
    auto ready = [first] { App::main(first); };
    if (headless)
        Lib::createHeadless(ready, WIDTH, HEIGHT, FRAME_RATE, BACKGROUND, std::string(TITLE));
    else
        Lib::create(ready, WIDTH, HEIGHT, FRAME_RATE, BACKGROUND, flags(), std::string(TITLE));
}

ApplicationMain::Asset ApplicationMain::getAsset(const std::string& id)
{
    const auto endsWith = [&id](std::string_view tail) { return id.ends_with(tail); };
    // Only these three packs come back as raw bytes; the other packs, the language files and the
    // font descriptors come back as text.
    if (id == "assets/particles.sfk" || id == "assets/sprites_hd.sfk" || id == "assets/sprites_misc.sfk")
        return Assets::getBytes(id);
    if (id == "assets/chapters.sfk" || id == "assets/sprites_sd.sfk" || id == "assets/ui.sfk" ||
        id == "assets/lang/README.txt" || (id.starts_with("assets/lang/") && endsWith(".lang")) ||
        (id.starts_with("assets/fonts/") && endsWith(".fnt")))
        return Assets::getText(id);
    // The tests run in order, so e.g. "assets/fonts/tip_0.png" misses the text rule, which needs
    // ".fnt", and reaches the picture getter.
    if (endsWith(".ogg"))
        return Assets::getSound(id);
    if (endsWith(".png"))
        return Assets::getBitmapData(id);
    // An id that matches no rule gives the empty alternative instead of an error.
    return std::monostate{};
}
