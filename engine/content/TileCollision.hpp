#pragma once
// Solid tiles to collider rectangles: the solid cells of a grid are covered by few axis-aligned
// rectangles, taking the largest rectangle of cells still uncovered each time, so a flat floor
// of 100 tiles is one box, not 100, and a wall standing on it stays a box of its own rather
// than cutting the floor in two (which would also leave a seam for things sliding along it).
#include <cstdint>
#include <vector>

namespace ef {

// A rectangle of cells: column x, row y from the top, width and height in cells.
struct CellRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const CellRect&) const = default;
};

// solid: width * height flags, row by row from the top. Every solid cell ends up in exactly one
// rectangle; no rectangle covers a cell that is not solid.
std::vector<CellRect> MergeSolidCells(const std::vector<uint8_t>& solid, int width, int height);

}  // namespace ef
