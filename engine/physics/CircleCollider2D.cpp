/*
 * Stores a circle's radius and turns it into one ColliderShape in body space. A radius that really
 * changes, by setter or field visit, goes through ShapeChanged() to the physics world.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include "engine/scene/Fields.hpp"

namespace ef {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    float radius = radius_;
    v.Field("radius", radius, {0, 1000, "m"});
    SetRadius(radius);
}

void CircleCollider2D::BuildShapes(const ShapeMapping& m, std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::Circle(m.Point(offset()), radius_ * m.MaxScale()));
}

}  // namespace ef
