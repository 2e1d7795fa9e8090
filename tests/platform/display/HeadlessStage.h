#pragma once

#include "platform/display/Stage.h"

#include <memory>

// A small stage on SDL's dummy video driver with the software renderer.
inline std::unique_ptr<pf::display::Stage> makeHeadlessStage(int width = 64, int height = 48, std::uint32_t color = 0)
{
    pf::display::StageOptions options;
    options.width = width;
    options.height = height;
    options.color = color;
    options.headless = true;
    options.title = "test";
    return std::make_unique<pf::display::Stage>(options);
}
