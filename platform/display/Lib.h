#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pf::display {

class Sprite;
class Stage;

// The game's window: one stage with the root clip `current` on it, and the frame loop.
class Lib
{
public:
    static constexpr int FULLSCREEN = 1;
    static constexpr int HARDWARE = 8;  // an accelerated renderer when there is one
    static constexpr int VSYNC = 16;
    static constexpr int HW_AA = 32;  // accepted; the 2D renderer has no multisampling

    struct Package
    {
        std::string company;
        std::string file;
        std::string packageName;
        std::string version;
    };

    static void setPackage(std::string company, std::string file, std::string packageName, std::string version);
    static const Package& package();

    // Opens the window, puts the root clip on its stage, calls `onLoaded`, then runs
    // frames until close(); the window is gone when this returns. What the frames let
    // escape (see Stage::setErrorHandler) leaves this call after the window is closed.
    // pf::Failure when a window is already open or cannot be opened.
    static void create(std::function<void()> onLoaded, int width, int height, double frameRate = 60.0,
                       std::uint32_t color = 0xFFFFFF, int flags = 0, const std::string& title = "");
    // The same on a headless stage, returning after `onLoaded`: the caller runs the
    // frames with stage()->step() and ends with reset().
    static void createHeadless(std::function<void()> onLoaded, int width, int height, double frameRate = 60.0,
                               std::uint32_t color = 0xFFFFFF, const std::string& title = "");
    // The same in a real window, with the renderer `flags` ask for: a bench draws the game
    // as the program does, frame by frame.
    static void createStepped(std::function<void()> onLoaded, int width, int height, double frameRate,
                              std::uint32_t color, int flags, const std::string& title = "");

    // The root clip; null while no window is open.
    static const std::shared_ptr<Sprite>& current();
    static Stage* stage();
    // Ends the frame loop after the current frame.
    static void close();
    // Closes and destroys the window and forgets the package: the state before any
    // call. Not from inside a frame.
    static void reset();

private:
    static void open(std::function<void()>& onLoaded, int width, int height, double frameRate, std::uint32_t color,
                     int flags, const std::string& title, bool headless);
};

}  // namespace pf::display
