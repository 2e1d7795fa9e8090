#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/WindowFit.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf::display {

class BitmapData;

enum class StageAlign { TOP_LEFT };
enum class StageScaleMode { NO_SCALE };

struct StageOptions
{
    int width = 1280;
    int height = 800;
    double frameRate = 62.0;
    std::uint32_t color = 0x000000;  // background, 0xRRGGBB
    std::string title;
    bool fullscreen = false;
    bool hardware = true;
    bool vsync = false;
    // SDL's dummy video driver with the software renderer, for tests.
    bool headless = false;
    // The area, in points, that a window and its frame must fit in; none: the usable area
    // of the display (a headless or full-screen window, or any on SDL's dummy driver, keeps
    // its size).
    std::optional<Extent> fitInto;
    // The room the window's frame takes, both borders across and both down; none: what the
    // system tells once the window is open (SDL's dummy driver tells nothing).
    std::optional<Extent> frame;
};

// The window's root container. It runs the frames: pending input events go to its
// own listeners, "enterFrame" goes to every attached object that listens (children
// in child order before their parent, the stage's own listeners last), then the
// display list is drawn and shown. The stage's content is drawn unscaled from the
// window's top-left corner, one stage pixel per drawable pixel, unless the window had
// to shrink to fit the display: then the stage keeps the size asked for and its picture
// is scaled to the window (input positions are given in stage pixels all the same).
//
// Input reaches the stage's listeners only: "keyDown"/"keyUp" (KeyboardEvent),
// "mouseMove"/"mouseDown"/"mouseUp" (MouseEvent), "axisMove"/"buttonDown"/"buttonUp"
// (JoystickEvent; the direction pad moves the axes like the left stick),
// "activate"/"deactivate" (window focus) and "resize".
class Stage : public DisplayObjectContainer
{
public:
    // pf::Failure when the window or its renderer cannot be made.
    explicit Stage(const StageOptions& options);
    ~Stage() override;

    // The window's drawable size in pixels, which exceeds its size in points on a
    // high-density display; divided by the window's shrink factor when it had to shrink.
    int stageWidth() const;
    int stageHeight() const;
    double frameRate() const;

    StageAlign align() const { return align_; }
    void setAlign(StageAlign align) { align_ = align; }
    StageScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(StageScaleMode mode) { scaleMode_ = mode; }
    // Background, 0xRRGGBB.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb; }
    // Called on the system's quit request (window closed); without it the stage closes.
    void setQuitHook(std::function<void()> hook) { quitHook_ = std::move(hook); }

    // Receives what a listener throws during step() or run(); without a handler it
    // leaves step() or run(). The handler may rethrow.
    void setErrorHandler(ErrorHandler handler);

    // One frame: input, "enterFrame", drawing.
    void step();
    // Frames at the frame rate on pf::sys::Clock until close().
    void run();
    void close();
    bool isClosed() const;

    // The display list drawn now, read back.
    std::shared_ptr<BitmapData> capture();
    // capture() written as a PNG file; pf::Failure when it cannot be written.
    void readPixels(const std::string& pngPath);
    // Geometry calls made by the last drawing, and those of them that sampled a picture smoothly.
    int renderBatches() const;
    int renderSmoothBatches() const;
    // Off: frames run input and "enterFrame" but draw nothing (rule tests that run many
    // frames); capture() still draws. On at start.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    // Events placed in the system's queue, delivered by the next step() as real input.
    // A key is named by the code its event carries (see KeyCodes.h); pf::Failure for a
    // code that no key gives.
    enum class MouseAction { Move, Down, Up };
    void injectKey(int keyCode, bool down);
    void injectMouse(MouseAction action, double stageX, double stageY);
    void injectFocus(bool active);
    void injectQuit();
    void resizeWindow(int width, int height);

protected:
    Stage* asStage() override { return this; }

private:
    struct Impl;
    void handleInput();
    void dispatchEnterFrame();
    void draw();
    void deliver(Event& event);
    static void collectFrameListeners(const std::shared_ptr<DisplayObject>& object,
                                      std::vector<std::shared_ptr<DisplayObject>>& out);

    std::unique_ptr<Impl> impl_;
    StageAlign align_ = StageAlign::TOP_LEFT;
    StageScaleMode scaleMode_ = StageScaleMode::NO_SCALE;
    std::uint32_t color_ = 0;
    std::function<void()> quitHook_;
    bool drawing_ = true;
};

}  // namespace pf::display
