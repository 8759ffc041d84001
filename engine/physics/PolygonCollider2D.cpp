/*
 * Keeps a closed outline and turns it into collision shapes on demand: points are shifted by the
 * offset, mapped, then emitted whole or as triangles.
 */
#include "engine/physics/PolygonCollider2D.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
namespace {
constexpr size_t kMaxConvexPoints = 8;  // Box2D's polygon limit
}

PolygonCollider2D::PolygonCollider2D()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    // The visitor works on a copy, so a visit that changes nothing never reaches ShapeChanged.
    std::vector<Vec2> points = points_;
    v.Field("points", points);
    if (points != points_) SetPoints(std::move(points));
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const ShapeMapping& m, std::vector<ColliderShape>& out) const {
    std::vector<Vec2> mapped;
    mapped.reserve(points_.size());
    for (Vec2 p : points_) mapped.push_back(m.Point(p + offset()));
    // Both tests must pass: a convex outline of 9 points fails the count and an L of 6 fails
    // convexity, so both are triangulated.
    if (mapped.size() <= kMaxConvexPoints && ColliderShape::IsConvex(mapped)) {
        out.push_back(ColliderShape::Polygon(std::move(mapped)));
        return;
    }
    if (!ColliderShape::Triangulate(std::move(mapped), out))
        log::Warningf(
            "PolygonCollider2D on \"{}\": the outline crosses itself; only part of it collides",
            gameObject().name);
}

}  // namespace ef
