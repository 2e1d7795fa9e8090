#pragma once

#include <cstdint>

// Game-pad button numbers as the pad's button events carry them.
class Joystick
{
public:
    static constexpr std::int32_t XBOX_A = 0;
    static constexpr std::int32_t XBOX_B = 1;
    static constexpr std::int32_t XBOX_X = 2;
    static constexpr std::int32_t XBOX_Y = 3;

    Joystick() = delete;
};
