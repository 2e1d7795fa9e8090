/*
 * Keeps a tile sheet's image and tile rectangles in one shared TilesheetData, which Graphics
 * receives when tiles are recorded. Each rectangle's texture coordinates are worked out once, when
 * the tile is added, by texelEdge.
 */
#include "platform/display/Tilesheet.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/TilesheetData.h"
#include "platform/sys/Failure.h"

#include <cmath>
#include <limits>

namespace pf::display {

Tilesheet::Tilesheet(std::shared_ptr<BitmapData> image) : data_(std::make_shared<TilesheetData>())
{
    // The null check runs before the image is stored, so every later read of data_->image may
    // assume a non-null image.
    if (!image)
        throw pf::Failure("Tilesheet: null bitmap data");
    data_->image = std::move(image);
}

int Tilesheet::addTileRect(const Rectangle& rect, std::optional<Point> centre)
{
    const int w = data_->image->width();
    const int h = data_->image->height();
    // Texture edges use the image size at the time of adding; e.g. x 16, width 16 on a 64-wide
    // image gives u0 0.25 and u1 0.5.
    data_->frames.push_back(TileFrame{rect, centre.value_or(Point{}), texelEdge(rect.x, w), texelEdge(rect.y, h),
                                      texelEdge(rect.x + rect.width, w), texelEdge(rect.y + rect.height, h)});
    // Indices count up from 0 in order of adding; an identical rectangle added twice gets two
    // indices.
    return static_cast<int>(data_->frames.size()) - 1;
}

int Tilesheet::tileCount() const
{
    return static_cast<int>(data_->frames.size());
}

double texelEdge(double pixel, int size)
{
    // A non-positive size would divide by zero below.
    if (size <= 0)
        return 0.0;
    const auto across = static_cast<float>(size);
    const auto edge = static_cast<float>(pixel);
    // The double quotient narrowed to float may land below the edge; each step moves to the next
    // float up until the float product reaches the edge.
    auto u = static_cast<float>(pixel / size);
    while (u * across < edge)
        u = std::nextafter(u, std::numeric_limits<float>::infinity());
    return u;
}

const std::shared_ptr<BitmapData>& Tilesheet::bitmapData() const
{
    return data_->image;
}

void Tilesheet::drawTiles(Graphics& graphics, std::span<const double> data, bool smooth, int flags) const
{
    graphics.addTiles(data_, data, smooth, flags);
}

void Tilesheet::drawTiles(Graphics& graphics, std::shared_ptr<const std::vector<double>> records, bool smooth,
                          int flags) const
{
    graphics.addTiles(data_, std::move(records), smooth, flags);
}

}  // namespace pf::display
