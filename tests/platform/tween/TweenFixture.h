#pragma once

#include "platform/display/Sprite.h"
#include "platform/sys/Clock.h"
#include "platform/tween/Actuate.h"

#include <gtest/gtest.h>

#include <memory>

// Tweens on the fake clock: advance(s) moves the clock and runs one update.
class TweenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::tween::Actuate::reset();
        pf::sys::Clock::useFake(1000.0);
    }
    void TearDown() override
    {
        pf::tween::Actuate::reset();
        pf::sys::Clock::restore();
    }

    static void advance(double seconds)
    {
        pf::sys::Clock::advance(seconds);
        pf::tween::Actuate::update();
    }

    std::shared_ptr<pf::display::Sprite> sprite = std::make_shared<pf::display::Sprite>();
};
