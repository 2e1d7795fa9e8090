/*
 * Builds small bitmaps for display tests and splits 32-bit ARGB pixel values into their channels,
 * so the tests can compare pixels.
 */
#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>

// An 8 x 8 picture: red, green, blue and half-transparent white quarters.
inline std::shared_ptr<pf::display::BitmapData> quarters()
{
    pf::display::Sprite painter;
    auto& g = painter.graphics();
    g.beginFill(0xFF0000);
    g.drawRect(0, 0, 4, 4);
    g.beginFill(0x00FF00);
    g.drawRect(4, 0, 4, 4);
    g.beginFill(0x0000FF);
    g.drawRect(0, 4, 4, 4);
    g.beginFill(0xFFFFFF, 0.5);
    g.drawRect(4, 4, 4, 4);
    // The canvas starts fully transparent (0), so the half-transparent white quarter is blended
    // over nothing.
    auto picture = std::make_shared<pf::display::BitmapData>(8, 8, true, 0);
    picture->draw(painter);
    return picture;
}

// A plain white picture.
inline std::shared_ptr<pf::display::BitmapData> white(int size)
{
    // 0xFFFFFFFF is opaque white in ARGB.
    return std::make_shared<pf::display::BitmapData>(size, size, true, 0xFFFFFFFFu);
}

inline int red(std::uint32_t argb)
{
    // Bits 16 to 23; for example 0x80FF0000 gives 255.
    return static_cast<int>((argb >> 16) & 0xFF);
}
inline int green(std::uint32_t argb)
{
    return static_cast<int>((argb >> 8) & 0xFF);
}
inline int blue(std::uint32_t argb)
{
    return static_cast<int>(argb & 0xFF);
}
inline int alphaOf(std::uint32_t argb)
{
    // The top byte; a right shift of a 32-bit value by 24 leaves only 8 bits, so no mask is
    // needed.
    return static_cast<int>(argb >> 24);
}
