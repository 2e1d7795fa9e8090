#pragma once

#include <vector>

namespace atlaspack {

struct Size
{
    int width = 0;
    int height = 0;
};

struct Place
{
    int x = 0;
    int y = 0;
};

struct Page
{
    int width = 0;
    int height = 0;
    std::vector<Place> places;  // one per item, in the items' order
};

// Shelf packing: items sorted by height fill rows left to right. Every item keeps
// `padding` transparent pixels to its neighbours and to the page border, so smoothed
// drawing never pulls in a neighbour's pixels. Row widths are tried in steps of 16 px and
// the squarest page wins, then the smallest; throws std::runtime_error when nothing fits
// in maxSize x maxSize.
Page pack(const std::vector<Size>& items, int padding, int maxSize);

}  // namespace atlaspack
