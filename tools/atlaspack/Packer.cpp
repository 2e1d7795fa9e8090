/*
 * Packs rectangles onto one page by trying every row width from 16 px to maxSize in 16 px steps.
 * For one width, packRows lays the height-sorted items in rows and gives up when an item cannot
 * fit or the page grows taller than maxSize. pack scores each page that fits and keeps the best
 * one.
 */
#include "tools/atlaspack/Packer.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>

namespace atlaspack {
namespace {

std::optional<Page> packRows(const std::vector<Size>& items, const std::vector<std::size_t>& order, int pageWidth,
                             int padding, int maxSize)
{
    Page page;
    page.width = pageWidth;
    page.places.resize(items.size());
    int x = padding;
    int y = padding;
    int rowHeight = 0;
    int usedWidth = 0;
    for (std::size_t index : order) {
        const Size& item = items[index];
        // An item wider than this page plus its two paddings can never fit at this width.
        if (padding + item.width + padding > pageWidth) {
            return std::nullopt;
        }
        // The item wraps to a new row when it and its right padding pass the edge. With width 32,
        // padding 2 and three items 10 wide, the first two go at x 2 and 14 and the third wraps.
        if (x + item.width + padding > pageWidth) {
            y += rowHeight + padding;
            x = padding;
            rowHeight = 0;
        }
        page.places[index] = {x, y};
        x += item.width + padding;
        // x already includes the right padding, so usedWidth is the width needed so far; the
        // example above needs 26.
        usedWidth = std::max(usedWidth, x);
        rowHeight = std::max(rowHeight, item.height);
    }
    // The page keeps only the columns in use.
    page.width = std::max(usedWidth, 1);
    page.height = y + rowHeight + padding;
    if (page.height > maxSize) {
        return std::nullopt;
    }
    return page;
}

}  // namespace

Page pack(const std::vector<Size>& items, int padding, int maxSize)
{
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting tallest first keeps row heights close together, and the stable sort keeps input
    // order among equal heights so the output is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return items[a].height > items[b].height; });

    std::optional<Page> best;
    for (int width = 16; width <= maxSize; width += 16) {
        std::optional<Page> page = packRows(items, order, width, padding, maxSize);
        if (!page) {
            continue;
        }
        // The squarest page wins (GPUs limit the longer side), then the smallest.
        auto score = [](const Page& p) {
            return std::pair{std::max(p.width, p.height), static_cast<long>(p.width) * p.height};
        };
        // The pair compares the longer side first and the area only on ties; the strict < keeps
        // the narrowest trial width among equal scores.
        if (!best || score(*page) < score(*best)) {
            best = std::move(page);
        }
    }
    if (!best) {
        throw std::runtime_error("frames do not fit on one page of " + std::to_string(maxSize) + " px");
    }
    return *best;
}

}  // namespace atlaspack
