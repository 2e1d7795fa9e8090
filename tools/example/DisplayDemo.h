#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

#include <memory>
#include <vector>

namespace pf::display {
class Event;
class Stage;
}  // namespace pf::display

// The display part of the example: a patterned floor, a picture the player moves
// with the arrow keys or the pad, a fountain of additive tiles, and a row of lamps
// that light while a key or pad button is held.
class DisplayDemo
{
public:
    DisplayDemo(pf::display::Sprite& root, pf::display::Stage& stage);

    const std::shared_ptr<pf::display::Sprite>& player() const { return player_; }

private:
    void onFrame();
    void onKeyDown(int code);
    void onKeyUp(int code);
    void onAxis(double x, double y);
    void onButton(int id, bool down);
    void setLamp(int index, bool on);

    pf::display::Stage& stage_;
    std::shared_ptr<pf::display::Sprite> player_;
    std::shared_ptr<pf::display::Sprite> fountain_;
    std::vector<std::shared_ptr<pf::display::Sprite>> lamps_;
    pf::display::Tilesheet sparks_;
    std::vector<double> sparkData_;
    double keyX_ = 0.0;
    double keyY_ = 0.0;
    double padX_ = 0.0;
    double padY_ = 0.0;
    int tint_ = 0;
    int frame_ = 0;
};
