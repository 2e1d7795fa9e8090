#pragma once

#include "tools/fontbake/Glyph.h"

#include <cstdint>
#include <vector>

namespace fontbake {

// A plane of ink amounts in [0, 1].
struct Coverage
{
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Coverage(int w, int h)
        : width(w), height(h), values(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0F)
    {}
    float at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0.0F;
        }
        return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    float& ref(int x, int y)
    {
        return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Pixels a style adds around the letter on each side.
int styleMargin(const Style& style);

// Composes white letters over their dark outline and shadow. `fill` already carries the
// style margin on every side; the result has the same size.
std::vector<std::uint32_t> compose(const Coverage& fill, const Style& style);

}  // namespace fontbake
