/*
 * Draws a hand-inked maze. mazeWalls carves the maze by a seeded depth-first walk over a grid of
 * cells and lists the interior walls left standing. drawMaze inks the border, then each wall with
 * a small random wobble at both ends. The wall layout depends only on the seed, while the wobble
 * draws from the caller's Rng.
 */
#include "tools/picgen/Maze.h"

#include "tools/picgen/Effects.h"

#include <algorithm>
#include <array>
#include <vector>

namespace picgen {
namespace {

// A maze carved by a seeded depth-first walk; returns the walls left standing as
// segments in cell units (x1, y1, x2, y2).
std::vector<std::array<int, 4>> mazeWalls(int columns, int rows, std::uint64_t seed)
{
    // Cells are indexed row by row: i = y * columns + x.
    std::vector<bool> seen(static_cast<std::size_t>(columns * rows), false);
    // right[i] / down[i]: the wall on the right of / below cell i still stands
    std::vector<bool> right(seen.size(), true);
    std::vector<bool> down(seen.size(), true);
    Rng rng(seed);
    // The walk starts at cell 0, the top left. The stack holds the current path back to it.
    std::vector<int> stack{0};
    seen[0] = true;
    while (!stack.empty()) {
        const int cell = stack.back();
        const int x = cell % columns;
        const int y = cell / columns;
        int options[4];
        int count = 0;
        if (x > 0 && !seen[static_cast<std::size_t>(cell - 1)])
            options[count++] = cell - 1;
        if (x < columns - 1 && !seen[static_cast<std::size_t>(cell + 1)])
            options[count++] = cell + 1;
        if (y > 0 && !seen[static_cast<std::size_t>(cell - columns)])
            options[count++] = cell - columns;
        if (y < rows - 1 && !seen[static_cast<std::size_t>(cell + columns)])
            options[count++] = cell + columns;
        // A dead end, so the walk backs up one cell. The loop ends once it has backed out of cell
        // 0.
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        // Picks one unseen neighbour at random.
        const int next = options[rng.next() % static_cast<std::uint64_t>(count)];
        const int low = std::min(cell, next);
        // An index difference of 1 is treated as a horizontal move and clears the right wall of
        // the lower-indexed cell. Any other move clears the down wall of the upper cell. For
        // example, with 5 columns a move from cell 7 to 2 clears down[2].
        if (next - cell == 1 || cell - next == 1) {
            right[static_cast<std::size_t>(low)] = false;
        } else {
            down[static_cast<std::size_t>(low)] = false;
        }
        seen[static_cast<std::size_t>(next)] = true;
        stack.push_back(next);
    }
    std::vector<std::array<int, 4>> walls;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * columns + x);
            // Walls on the right and bottom edges are skipped because the outer rectangle is drawn
            // separately.
            if (right[i] && x < columns - 1)
                walls.push_back({x + 1, y, x + 1, y + 1});
            if (down[i] && y < rows - 1)
                walls.push_back({x, y + 1, x + 1, y + 1});
        }
    }
    return walls;
}

}  // namespace

void drawMaze(cairo_t* cr, Rng& rng, double x0, double y0, double cell, int columns, int rows, std::uint64_t seed,
              const Colour& colour, double width)
{
    // The border is one rectangle, stroked without jitter.
    cairo_rectangle(cr, x0, y0, columns * cell, rows * cell);
    inkStroke(cr, colour, width);
    for (const auto& wall : mazeWalls(columns, rows, seed)) {
        // Each end moves by up to 4 % of a cell on each axis, taking four draws per wall. The
        // wobble therefore changes with the caller's Rng state while the layout stays fixed.
        const double jitter = cell * 0.04;
        cairo_move_to(cr, x0 + wall[0] * cell + rng.range(-jitter, jitter),
                      y0 + wall[1] * cell + rng.range(-jitter, jitter));
        cairo_line_to(cr, x0 + wall[2] * cell + rng.range(-jitter, jitter),
                      y0 + wall[3] * cell + rng.range(-jitter, jitter));
        inkStroke(cr, colour, width);
    }
}

}  // namespace picgen
