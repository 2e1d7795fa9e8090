/*
 * Frees chains of linked cells without recursion and turns a kind's name into its flame preset's
 * name.
 */
#include "level/Cell.h"

#include <utility>
#include <vector>

Cell::~Cell()
{
    std::vector<std::shared_ptr<Cell>> unlinked;
    const auto take = [&unlinked](std::shared_ptr<Cell>& link) {
        // Only a link whose last holder is this cell is taken; a link still held elsewhere stays
        // with its other holders.
        if (!link || link.use_count() != 1)
            return;
        try {
            unlinked.push_back(std::move(link));
        } catch (...) {
            // Out of memory: the link is freed the plain way, as a nested call.
        }
    };
    take(right);
    take(down);
    while (!unlinked.empty()) {
        const std::shared_ptr<Cell> cell = std::move(unlinked.back());
        unlinked.pop_back();
        take(cell->right);
        take(cell->down);
    }
}

std::string cellParticleSystem(const CellType& type)
{
    std::string name(type.name());
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}
