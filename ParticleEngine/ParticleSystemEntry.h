#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One preset of the preset list: where to show a flame and which emitter file it is.
struct ParticleSystemEntry
{
    std::string key;
    std::optional<std::int32_t> x;
    std::optional<std::int32_t> y;  // vertical offset of the flame from the mask, in pixels
    std::optional<std::int32_t> activeX;
    std::optional<std::int32_t> activeY;  // the offset while the mask is shown activated
    std::string file;                     // relative to "media/particles/plist/"
};
