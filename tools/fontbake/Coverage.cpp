/*
 * Turns a glyph's ink plane into finished ARGB pixels. dilate grows the ink into an outline, and
 * the outline is blurred and shifted to make a shadow. The three layers are stacked with a
 * premultiplied "over" into packed 32-bit words. styleMargin gives the room the outline and shadow
 * need around the letter, which fill must already carry.
 */
#include "tools/fontbake/Coverage.h"

#include <algorithm>
#include <cmath>

namespace fontbake {

namespace {

// Outline and shadow ink: a dark blue-black, so the edge reads on paper and on night.
constexpr float kOutlineRed = 0x10 / 255.0F;
constexpr float kOutlineGreen = 0x10 / 255.0F;
constexpr float kOutlineBlue = 0x18 / 255.0F;
constexpr float kShadowAlpha = 0.55F;

// Grows the ink by `radius` pixels; pixels a little past the radius get partial ink, so
// the outline keeps round, anti-aliased corners.
Coverage dilate(const Coverage& in, int radius)
{
    Coverage out(in.width, in.height);
    if (radius <= 0) {
        return in;
    }
    // Weight falls from 1 to 0 within one pixel past the radius: with radius 2, an offset of (2,
    // 0) counts fully, while (2, 2), about 2.83 away, counts only 0.17.
    const float reach = static_cast<float>(radius) + 1.0F;
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            float best = 0.0F;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    const float weight =
                        std::clamp(reach - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0F, 1.0F);
                    best = std::max(best, in.at(x + dx, y + dy) * weight);
                }
            }
            out.ref(x, y) = best;
        }
    }
    return out;
}

// One box-blur pass in each direction.
Coverage boxBlur(const Coverage& in, int radius)
{
    Coverage across(in.width, in.height);
    const float span = static_cast<float>(2 * radius + 1);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            float sum = 0.0F;
            for (int d = -radius; d <= radius; ++d) {
                // Samples outside the plane read as 0 through at(), so ink near an edge fades into
                // nothing rather than wrapping.
                sum += in.at(x + d, y);
            }
            across.ref(x, y) = sum / span;
        }
    }
    Coverage out(in.width, in.height);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            float sum = 0.0F;
            for (int d = -radius; d <= radius; ++d) {
                sum += across.at(x, y + d);
            }
            out.ref(x, y) = sum / span;
        }
    }
    return out;
}

std::uint32_t pack(float alpha, float red, float green, float blue)
{
    const auto byte = [](float v) {
        // For example, 0.5 becomes 127.5 and rounds to 128. Alpha goes in the top byte, then red,
        // green and blue.
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
    };
    return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

}  // namespace

int styleMargin(const Style& style)
{
    // Each of the two blur passes spreads ink by blur pixels, hence 2 * blur: outline 2, shadow 3
    // and blur 1 need 2 + 3 + 2 = 7 pixels a side.
    const int shadow = style.shadow > 0 ? style.shadow + 2 * style.blur : 0;
    return std::max(style.outline, style.outline + shadow);
}

std::vector<std::uint32_t> compose(const Coverage& fill, const Style& style)
{
    const Coverage outline = dilate(fill, style.outline);
    Coverage shadow(fill.width, fill.height);
    if (style.shadow > 0) {
        Coverage blurred = outline;
        for (int pass = 0; pass < 2 && style.blur > 0; ++pass) {
            blurred = boxBlur(blurred, style.blur);
        }
        for (int y = 0; y < fill.height; ++y) {
            for (int x = 0; x < fill.width; ++x) {
                // Reading at x - shadow moves the shadow right and down by that many pixels, and
                // the shadow is scaled to 55% ink.
                shadow.ref(x, y) = blurred.at(x - style.shadow, y - style.shadow) * kShadowAlpha;
            }
        }
    }
    std::vector<std::uint32_t> pixels(fill.values.size());
    for (int y = 0; y < fill.height; ++y) {
        for (int x = 0; x < fill.width; ++x) {
            const float a = fill.at(x, y);
            // Premultiplied "over": shadow (black), then outline, then the white letter.
            float alpha = shadow.at(x, y);
            float red = 0.0F;
            float green = 0.0F;
            float blue = 0.0F;
            const float o = outline.at(x, y);
            // Colours are premultiplied, so the outline goes in as its colour times its coverage;
            // the white letter then adds a to each channel.
            red = kOutlineRed * o + red * (1.0F - o);
            green = kOutlineGreen * o + green * (1.0F - o);
            blue = kOutlineBlue * o + blue * (1.0F - o);
            alpha = o + alpha * (1.0F - o);
            red = a + red * (1.0F - a);
            green = a + green * (1.0F - a);
            blue = a + blue * (1.0F - a);
            alpha = a + alpha * (1.0F - a);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(fill.width) + static_cast<std::size_t>(x)] =
                pack(alpha, red, green, blue);
        }
    }
    return pixels;
}

}  // namespace fontbake
