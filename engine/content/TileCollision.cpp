#include "engine/content/TileCollision.hpp"

#include <cassert>
#include <cstddef>

namespace ef {

namespace {

// The largest rectangle of free cells (solid, not yet covered), by the histogram method: for
// each row, the height of free cells standing on it per column, then the widest span under
// each height. Ties keep the first found (top-most, then left-most), so results are stable.
CellRect LargestFree(const std::vector<uint8_t>& free, int width, int height,
                     std::vector<int>& heights, std::vector<int>& stack) {
    CellRect best{};
    long bestArea = 0;
    heights.assign(std::size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            heights[std::size_t(x)] = free[i] ? heights[std::size_t(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = x < width ? heights[std::size_t(x)] : 0;
            while (!stack.empty() && heights[std::size_t(stack.back())] >= h) {
                const int top = heights[std::size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = long(top) * long(x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y - top + 1, x - left, top};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace

std::vector<CellRect> MergeSolidCells(const std::vector<uint8_t>& solid, int width, int height) {
    assert(solid.size() == std::size_t(width) * std::size_t(height));
    std::vector<CellRect> out;
    std::vector<uint8_t> free(solid.begin(), solid.end());
    std::vector<int> heights, stack;
    while (true) {
        const CellRect r = LargestFree(free, width, height, heights, stack);
        if (r.width == 0) break;
        if (r.width * r.height == 1) {
            // Only single cells are left: take them all in one pass.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (free[std::size_t(y) * std::size_t(width) + std::size_t(x)])
                        out.push_back({x, y, 1, 1});
            break;
        }
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                free[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 0;
        out.push_back(r);
    }
    return out;
}

}  // namespace ef
