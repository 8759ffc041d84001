/*
 * Stores a rectangle's size, signals real changes through ShapeChanged and emits the mapped
 * rectangle as one four-corner polygon.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include "engine/scene/Fields.hpp"

namespace ef {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    Vec2 size = size_;
    v.Field("size", size, {0, 1000, "m"});
    // Going through SetSize skips ShapeChanged when the visitor left the value alone.
    SetSize(size);
}

void BoxCollider2D::BuildShapes(const ShapeMapping& m, std::vector<ColliderShape>& out) const {
    // Size 2 x 1 at offset (0, 0) spans (-1, -0.5) to (1, 0.5) before mapping.
    const Vec2 h = size_ * 0.5f, o = offset();
    out.push_back(
        ColliderShape::Polygon({m.Point({o.x - h.x, o.y - h.y}), m.Point({o.x + h.x, o.y - h.y}),
                                m.Point({o.x + h.x, o.y + h.y}), m.Point({o.x - h.x, o.y + h.y})}));
}

}  // namespace ef
