/*
 * Answers geometric questions about 2D outlines with one sign test: which side of a line a point
 * lies on, within a tolerance taken from the outline's largest coordinate. TriangulatePolygon
 * first uses SignedArea to refuse zero area and IsSimplePolygon to refuse crossings, and then cuts
 * ears from a ring of vertex indices that it keeps counter-clockwise. ClipConvexToRect stands
 * apart: it runs the outline through four half-plane passes, each reading what the one before it
 * wrote. Nothing is kept between calls.
 */
#include "engine/content/Triangulation.hpp"

#include <algorithm>
#include <cmath>

namespace ef {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Orientation of c against the line a->b: > 0 left, < 0 right, 0 on it (within tolerance).
int Side(Vec2 a, Vec2 b, Vec2 c, float eps) {
    const float v = Cross(b - a, c - a);
    if (v > eps) return 1;
    if (v < -eps) return -1;
    return 0;
}

// This is only a bounding-box test, so it means "on the segment" just for a p already found
// collinear with a and b.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float eps) {
    const int s1 = Side(a, b, c, eps), s2 = Side(a, b, d, eps);
    const int s3 = Side(c, d, a, eps), s4 = Side(c, d, b, eps);
    // Opposite signs on both pairs mean a proper crossing; a zero sign makes the product 0 and is
    // left to the endpoint tests below.
    if (s1 * s2 < 0 && s3 * s4 < 0) return true;
    return (s1 == 0 && OnSegment(a, b, c)) || (s2 == 0 && OnSegment(a, b, d)) ||
           (s3 == 0 && OnSegment(c, d, a)) || (s4 == 0 && OnSegment(c, d, b));
}

// Tolerance for "collinear", scaled to the outline's size so it works in pixels and units.
float Tolerance(std::span<const Vec2> p) {
    // The extent is the largest absolute coordinate. It is squared because the cross product it is
    // compared with is an area: extent 100 gives 100 * 100 * 1e-7 = 0.001.
    float extent = 0;
    for (Vec2 v : p) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    return std::max(extent, 1.0f) * std::max(extent, 1.0f) * 1e-7f;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so an ear with another
// vertex on its edge is refused.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float eps) {
    return Side(a, b, p, eps) >= 0 && Side(b, c, p, eps) >= 0 && Side(c, a, p, eps) >= 0;
}

}  // namespace

// Shoelace sum, held in double because large products nearly cancel. For (0,0), (2,0), (2,1),
// (0,1) the terms are 0, 2, 2, 0, and half of 4 is 2. An empty outline gives 0.
float SignedArea(std::span<const Vec2> p) {
    double sum = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return float(sum * 0.5);
}

bool IsSimplePolygon(std::span<const Vec2> p) {
    const size_t n = p.size();
    if (n < 3) return false;
    const float eps = Tolerance(p);
    for (size_t i = 0; i < n; ++i)
        if (p[i] == p[(i + 1) % n]) return false;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a point by construction; they may only overlap if the
            // outline doubles back, which the side test below catches for the far end.
            const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            const Vec2 c = p[j], d = p[(j + 1) % n];
            if (adjacent) {
                const Vec2 shared = (j == i + 1) ? b : a;
                const Vec2 far1 = (j == i + 1) ? a : b, far2 = (j == i + 1) ? d : c;
                // Collinear edges that leave the shared point in the same direction overlap.
                // (0,0), (4,0), (2,0) gives (-4,0) . (-2,0) = 8 and is rejected; with (6,0) as the
                // third point the dot is -8, a straight run, which is allowed.
                if (Side(far1, shared, far2, eps) == 0 &&
                    Vec2::Dot(far1 - shared, far2 - shared) > 0)
                    return false;
                continue;
            }
            if (SegmentsTouch(a, b, c, d, eps)) return false;
        }
    }
    return true;
}

bool TriangulatePolygon(std::span<const Vec2> polygon, std::vector<int>& triangles) {
    const size_t n = polygon.size();
    if (n < 3 || std::fabs(SignedArea(polygon)) <= 0) return false;
    if (!IsSimplePolygon(polygon)) return false;
    const float eps = Tolerance(polygon);

    std::vector<int> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = int(i);
    // The turn and inside tests below assume counter-clockwise order. Reversing the indices, not
    // the points, keeps the output valid for the caller's polygon.
    if (SignedArea(polygon) < 0) std::reverse(ring.begin(), ring.end());

    // Triangles collect here first, so a failure halfway leaves the caller's list untouched.
    std::vector<int> out;
    out.reserve((n - 2) * 3);
    auto at = [&](int i) { return polygon[size_t(i)]; };
    // Each round removes one vertex or returns false, so the loop ends. A square 0,1,2,3 yields
    // (3,0,1) at i = 0, leaving 1,2,3 for the final triangle.
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const Vec2 a = at(ia), b = at(ib), c = at(ic);
            const int turn = Side(a, b, c, eps);
            if (turn == 0) {
                // A point on the line between its neighbours adds nothing to the fill.
                ring.erase(ring.begin() + long(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex corner
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j) {
                const int k = ring[j];
                if (k == ia || k == ib || k == ic) continue;
                const Vec2 p = at(k);
                if (p == a || p == b || p == c) continue;
                if (InsideTriangle(p, a, b, c, eps)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Dropping the ear's tip makes ia and ic neighbours; the scan then restarts, since
            // their corners have changed.
            ring.erase(ring.begin() + long(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    // The last three points can be collinear too, and then they add no triangle.
    if (Side(at(ring[0]), at(ring[1]), at(ring[2]), eps) > 0)
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    if (out.empty()) return false;
    triangles.insert(triangles.end(), out.begin(), out.end());
    return true;
}

void ClipConvexToRect(std::vector<Vec2>& polygon, const Rect& rect) {
    std::vector<Vec2> in, out = std::move(polygon);
    // One pass per rectangle side: keep what is inside, add the crossing points.
    auto pass = [&](auto inside, auto cut) {
        // The last pass's output becomes this pass's input; the first pass reads the caller's
        // points, moved into out above.
        in.swap(out);
        out.clear();
        const size_t n = in.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 cur = in[i], prev = in[(i + n - 1) % n];
            const bool ci = inside(cur), pi = inside(prev);
            if (ci) {
                // The entry point goes in before cur so that the outline keeps its order.
                if (!pi) out.push_back(cut(prev, cur));
                out.push_back(cur);
            } else if (pi) {
                out.push_back(cut(prev, cur));
            }
        }
    };
    const float x0 = rect.x, x1 = rect.x + rect.width, y0 = rect.y, y1 = rect.y + rect.height;
    auto atX = [](float x) {
        // The division is sound because cut runs only when one end is inside and the other is not,
        // so a.x and b.x differ. From (0,0) to (4,2) at x = 1, y is 0 + 2 * 1 / 4 = 0.5.
        return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    pass([&](Vec2 p) { return p.x >= x0; }, atX(x0));
    pass([&](Vec2 p) { return p.x <= x1; }, atX(x1));
    pass([&](Vec2 p) { return p.y >= y0; }, atY(y0));
    pass([&](Vec2 p) { return p.y <= y1; }, atY(y1));
    polygon = std::move(out);
}

}  // namespace ef
