#include "game/WarmBloom.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace {

struct Stop
{
    double reach;
    std::array<double, 3> rgb;
};

// Warm light, then gold, then embers.
constexpr std::array<Stop, 3> kStops{{
    {0.0, {255, 240, 200}},
    {0.45, {242, 183, 74}},
    {1.0, {106, 48, 12}},
}};

// The bloom is smooth, so a small picture scaled up with smoothing shows it.
constexpr int kPixelsPerSample = 8;

}  // namespace

std::uint32_t bloomColour(double reach)
{
    const double r = std::clamp(reach, 0.0, 1.0);
    std::size_t i = 1;
    while (i + 1 < kStops.size() && r > kStops[i].reach)
        ++i;
    const Stop& from = kStops[i - 1];
    const Stop& to = kStops[i];
    const double t = (r - from.reach) / (to.reach - from.reach);
    const double eased = t * t * (3 - 2 * t);
    std::uint32_t argb = 0xFF000000u;
    for (std::size_t c = 0; c < 3; ++c) {
        const double value = from.rgb[c] + (to.rgb[c] - from.rgb[c]) * eased;
        argb |= static_cast<std::uint32_t>(std::lround(value)) << (16 - 8 * c);
    }
    return argb;
}

std::shared_ptr<pf::display::Bitmap> warmBloom(double stageWidth, double stageHeight)
{
    const int width = std::max(1, static_cast<int>(std::ceil(stageWidth / kPixelsPerSample)));
    const int height = std::max(1, static_cast<int>(std::ceil(stageHeight / kPixelsPerSample)));
    auto data = std::make_shared<pf::display::BitmapData>(width, height, false, 0xFF000000u);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const double corner = std::hypot(cx, cy);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            data->setPixel32(x, y, bloomColour(std::hypot(x + 0.5 - cx, y + 0.5 - cy) / corner));
    auto bloom = std::make_shared<pf::display::Bitmap>(data, true);
    bloom->setScaleX(stageWidth / width);
    bloom->setScaleY(stageHeight / height);
    bloom->setAlpha(0.0);
    return bloom;
}
