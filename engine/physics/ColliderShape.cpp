/*
 * Scale and tolerance helpers for the mapping, factories for shapes, and the polygon tests. The
 * polygon code rests on the sign of the cross product, positive for a left turn. Triangulate first
 * makes the outline counter-clockwise, so that one sign tells convex corners from reflex ones.
 */
#include "engine/physics/ColliderShape.hpp"

#include <algorithm>
#include <cmath>

namespace ef {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Needs a, b, c counter-clockwise; points on the border count as inside.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float ShapeMapping::ScaleX() const {
    // Length of the mapped unit x axis, so rotation and mirroring drop out: a = -3, b = 4 gives 5.
    return std::hypot(a, b);
}
float ShapeMapping::ScaleY() const {
    return std::hypot(c, d);
}
float ShapeMapping::MaxScale() const {
    return std::max(ScaleX(), ScaleY());
}

bool ShapeMapping::Near(const ShapeMapping& o, float t) const {
    return std::fabs(a - o.a) <= t && std::fabs(b - o.b) <= t && std::fabs(c - o.c) <= t &&
           std::fabs(d - o.d) <= t && std::fabs(tx - o.tx) <= t && std::fabs(ty - o.ty) <= t;
}

ColliderShape ColliderShape::Circle(Vec2 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Polygon(std::vector<Vec2> points) {
    ColliderShape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    return s;
}

float ColliderShape::SignedArea2(const std::vector<Vec2>& p) {
    float sum = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        // The unit square, walked counter-clockwise from the origin, sums 0 + 1 + 1 + 0 = 2, twice
        // its area.
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool ColliderShape::IsConvex(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    if (n < 3) return false;
    // Multiplying by the outline's own sign lets either winding pass the same test.
    const float sign = SignedArea2(p) >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i)
        if (sign * Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

bool ColliderShape::Triangulate(std::vector<Vec2> p, std::vector<ColliderShape>& out) {
    if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
    // O(n^2) ear clipping is plenty for hand-made outlines of a few dozen points.
    while (p.size() > 3) {
        const size_t n = p.size();
        bool clipped = false;
        // A corner on a straight line is never an ear; dropping it keeps the clipping going.
        for (size_t i = 0; i < n && !clipped; ++i)
            if (std::fabs(Cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) < 1e-9f) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        // The erase made n and the indices stale, so start over with the shorter outline.
        if (clipped) continue;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            // Cutting the corner is allowed only if no other vertex lies in its triangle.
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (InTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back(Polygon({a, b, c}));
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // Without an ear the outline would never shrink, so stop; triangles already in out stay
        // there.
        if (!clipped) return false;
    }
    // A flat last triangle is dropped, yet the split still counts as a success.
    if (Cross(p[0], p[1], p[2]) > 0) out.push_back(Polygon(p));
    return true;
}

}  // namespace ef
