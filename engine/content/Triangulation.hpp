#pragma once
// Polygon helpers for the terrain kit: orientation, simplicity, ear-clipping triangulation and
// clipping against rectangles. Points are in any consistent unit (world units in practice);
// y up, so counter-clockwise means a positive signed area.
#include <span>
#include <vector>

#include "engine/core/Math.hpp"

namespace ef {

// The enclosed area, positive for counter-clockwise outlines.
float SignedArea(std::span<const Vec2> polygon);

// True when no two non-adjacent edges touch or cross and no edge has zero length.
bool IsSimplePolygon(std::span<const Vec2> polygon);

// Ear clipping. Appends index triples (counter-clockwise) into `polygon` to `triangles`.
// Collinear and repeated points are dropped without a sliver triangle. Returns false (and
// appends nothing) for fewer than 3 points, a zero area or an outline that crosses itself.
bool TriangulatePolygon(std::span<const Vec2> polygon, std::vector<int>& triangles);

// Cuts a convex polygon to the part inside `rect` (Sutherland-Hodgman); may leave it empty.
void ClipConvexToRect(std::vector<Vec2>& polygon, const Rect& rect);

}  // namespace ef
