#pragma once

#include "platform/display/Sprite.h"
#include "tests/support/FakeClockFixture.h"

#include <memory>

// Tweens on the fake clock, with a sprite to move.
class TweenFixture : public FakeClockFixture<>
{
protected:
    std::shared_ptr<pf::display::Sprite> sprite = std::make_shared<pf::display::Sprite>();
};
