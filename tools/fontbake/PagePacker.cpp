/*
 * Packs glyphs onto pages that all share one power-of-two size. packPages deals the glyphs out
 * over the pages in their order and asks bestPage for the smallest page of each share. It takes
 * the largest width and height of those and lays every share out again with shelfPack on that
 * common width. shelfPack writes x and y into the glyphs it is given and reorders the pointer
 * vector tallest first, so the layout that stays in the glyphs is the last one, on the common
 * width.
 */
#include "tools/fontbake/PagePacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace fontbake {

namespace {

// Largest side a page may have, in pixels; the width search stops here and packPages throws past
// it.
constexpr int kLargestPage = 4096;

// Doubles from 1, so 100 gives 128, and 0 or 1 gives 1.
int powerOfTwoAtLeast(int value)
{
    int size = 1;
    while (size < value) {
        size *= 2;
    }
    return size;
}

// Shelf packing, tallest first, into rows of `width`; returns the height used, or -1
// when a glyph is wider than the page.
int shelfPack(std::vector<Glyph*>& glyphs, int width, int spacing)
{
    // Stable, so glyphs of equal height keep the order they were dealt in.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    // The first glyph sits `spacing` in from the page edge, and every glyph and row leaves
    // `spacing` after it.
    int x = spacing;
    int y = spacing;
    int rowHeight = 0;
    for (Glyph* glyph : glyphs) {
        // Spacing on both sides plus the glyph must fit in one row, or no row of this width can
        // take it and the width is rejected.
        if (glyph->width + 2 * spacing > width) {
            return -1;
        }
        // Example: width 64, spacing 1, glyphs 30 wide: the first goes at x 1, the second at 32
        // because 32+30+1 = 63 fits, and a third would need 94, so it opens a row below the
        // tallest of this one.
        if (x + glyph->width + spacing > width) {
            x = spacing;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        glyph->x = x;
        glyph->y = y;
        x += glyph->width + spacing;
        rowHeight = std::max(rowHeight, glyph->height);
    }
    return y + rowHeight + spacing;
}

// The smallest power-of-two page (by area, then the squarer one) that holds `glyphs`.
PageSize bestPage(std::vector<Glyph*>& glyphs, int spacing)
{
    PageSize best{0, 0};
    for (int width = 16; width <= kLargestPage; width *= 2) {
        const int used = shelfPack(glyphs, width, spacing);
        if (used < 0) {
            continue;
        }
        const int height = powerOfTwoAtLeast(used);
        if (height > kLargestPage) {
            continue;
        }
        const long area = static_cast<long>(width) * height;
        const long bestArea = static_cast<long>(best.width) * best.height;
        // Example tie: 64x256 and 128x128 both cover 16384; 128x128 comes later in the loop and
        // wins because its sides differ less.
        if (best.width == 0 || area < bestArea ||
            (area == bestArea && std::abs(width - height) < std::abs(best.width - best.height))) {
            best = {width, height};
        }
    }
    if (best.width == 0) {
        throw std::runtime_error("the glyphs do not fit on a 4096 page");
    }
    return best;
}

}  // namespace

PageSize packPages(std::vector<Glyph>& glyphs, int pages, int spacing)
{
    // At least one page and at most one per glyph; an empty glyph list still allows one page.
    if (pages < 1 || static_cast<std::size_t>(pages) > std::max<std::size_t>(glyphs.size(), 1)) {
        throw std::runtime_error("cannot share " + std::to_string(glyphs.size()) + " glyphs over " +
                                 std::to_string(pages) + " pages");
    }
    std::vector<std::vector<Glyph*>> shares(static_cast<std::size_t>(pages));
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Example: 10 glyphs on 3 pages give i*3/10 = 0,0,0,0,1,1,1,2,2,2, so the pages hold 4, 3
        // and 3 glyphs in their original order.
        const std::size_t page = i * static_cast<std::size_t>(pages) / glyphs.size();
        glyphs[i].page = static_cast<int>(page);
        shares[page].push_back(&glyphs[i]);
    }
    PageSize common{0, 0};
    for (auto& share : shares) {
        const PageSize size = bestPage(share, spacing);
        common.width = std::max(common.width, size.width);
        common.height = std::max(common.height, size.height);
    }
    // Lay each share out again on the common width; grow the height if one needs more.
    for (auto& share : shares) {
        const int used = shelfPack(share, common.width, spacing);
        // Doubling keeps the height a power of two while it grows to cover any share that runs
        // taller on the common width than on its own best width.
        while (common.height < used) {
            common.height *= 2;
        }
    }
    if (common.height > kLargestPage) {
        throw std::runtime_error("the pages pass 4096 pixels");
    }
    return common;
}

}  // namespace fontbake
