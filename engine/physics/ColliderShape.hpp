#pragma once
// ColliderShape: one piece of a collider's geometry in its body's space (world units, metres),
// the form in which colliders hand their shapes to the physics world. ShapeMapping carries a
// collider object's local space into that body space (offset, scale, mirroring, and the pose of
// a child object relative to the body's object).
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace ef {

// p' = [a c; b d] * p + (tx, ty)
struct ShapeMapping {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Point(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 Direction(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float ScaleX() const;
    float ScaleY() const;
    float MaxScale() const;
    bool Mirrored() const { return a * d - b * c < 0; }
    // Equal within `tolerance` (world units for the translation, unitless for the rest).
    bool Near(const ShapeMapping& o, float tolerance) const;
};

struct ColliderShape {
    enum class Kind : uint8_t {
        Polygon,  // convex, 3..8 points, any winding
        Circle,   // center, radius
        Edge,     // 2 points, collides on both sides
        Chain,    // >= 2 points, open; collides on the left of the walking direction
        Loop,     // >= 3 points, closed outline, solid inside
    };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;
    Vec2 center;
    float radius = 0;

    static ColliderShape Circle(Vec2 center, float radius);
    static ColliderShape Polygon(std::vector<Vec2> points);

    // Twice the signed area (counter-clockwise positive).
    static float SignedArea2(const std::vector<Vec2>& points);
    static bool IsConvex(const std::vector<Vec2>& points);
    // Splits a simple polygon (any winding) into triangles by ear clipping. Returns false, with
    // whatever it managed, when the outline crosses itself.
    static bool Triangulate(std::vector<Vec2> points, std::vector<ColliderShape>& out);
};

}  // namespace ef
