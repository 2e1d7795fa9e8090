#pragma once

#include "AppFixture.h"
#include "ProbeScreens.h"

// The application fixture with the probe log and its failing set cleared around every test.
class ProbeFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Probe::reset();
    }

    void TearDown() override
    {
        Probe::reset();
        AppFixture::TearDown();
    }
};
