#pragma once

#include <gtest/gtest.h>

#include "platform/sys/Clock.h"
#include "platform/tween/Actuate.h"

// Each test on the fake clock, at 1000 s, with no tween left over from another test.
// `Base` is the fixture it stands on (a temporary HOME, say); advance(s) moves the clock
// and runs one tween update.
template <class Base = ::testing::Test> class FakeClockFixture : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        pf::tween::Actuate::reset();
        pf::sys::Clock::useFake(1000.0);
    }
    void TearDown() override
    {
        pf::tween::Actuate::reset();
        pf::sys::Clock::restore();
        Base::TearDown();
    }

    static void advance(double seconds)
    {
        pf::sys::Clock::advance(seconds);
        pf::tween::Actuate::update();
    }
};
