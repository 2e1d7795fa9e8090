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

// Steps of the colour from the centre to a corner: under a pixel apart on the stage, and a
// table of them spares working out a blend for each of its pixels.
constexpr int kReachSteps = 1024;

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
    // Of the stage's own size, drawn unscaled: a picture scaled up to the stage would be
    // resampled through temporary pictures in every frame of the flash.
    const int width = std::max(1, static_cast<int>(std::ceil(stageWidth)));
    const int height = std::max(1, static_cast<int>(std::ceil(stageHeight)));
    std::array<std::uint32_t, kReachSteps + 1> colours{};
    for (int step = 0; step <= kReachSteps; ++step)
        colours[static_cast<std::size_t>(step)] = bloomColour(static_cast<double>(step) / kReachSteps);
    auto data = std::make_shared<pf::display::BitmapData>(width, height, false, 0xFF000000u);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const double stepsPerPixel = kReachSteps / std::hypot(cx, cy);
    for (int y = 0; y < height; ++y) {
        const double dy = y + 0.5 - cy;
        for (int x = 0; x < width; ++x) {
            const double dx = x + 0.5 - cx;
            const auto step = static_cast<std::size_t>(std::sqrt(dx * dx + dy * dy) * stepsPerPixel + 0.5);
            data->setPixel32(x, y, colours[std::min<std::size_t>(step, kReachSteps)]);
        }
    }
    auto bloom = std::make_shared<pf::display::Bitmap>(data);
    bloom->setAlpha(0.0);
    return bloom;
}
