#pragma once

namespace pf::display {

// A game controller that exists only in software, seen by the stage like a real one
// once the next frame has looked at the input. For tests and demonstrations.
class VirtualPad
{
public:
    // Button numbers as the stage reports them; the direction pad moves the axes.
    static constexpr int A = 0;
    static constexpr int B = 1;
    static constexpr int X = 2;
    static constexpr int Y = 3;
    static constexpr int DPAD_UP = 11;
    static constexpr int DPAD_DOWN = 12;
    static constexpr int DPAD_LEFT = 13;
    static constexpr int DPAD_RIGHT = 14;

    // pf::Failure when SDL cannot make the controller.
    VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    // Unplugs the controller.
    ~VirtualPad();

    // Left stick, each axis in -1..1 (y grows downwards).
    void setStick(double x, double y);
    void setButton(int button, bool down);

private:
    int deviceIndex_ = -1;
    void* joystick_ = nullptr;
};

}  // namespace pf::display
