/*
 * Stores a capsule's size and direction, signals real changes through ShapeChanged and builds the
 * capsule from a rectangle plus two end circles, or from a single circle when it is too short.
 */
#include "engine/physics/CapsuleCollider2D.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {

void CapsuleCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    Vec2 size = size_;
    CapsuleDirection2D direction = direction_;
    v.Field("size", size, {0, 1000, "m"});
    v.Field("direction", direction);
    // Both setters compare with the stored value, so fields the visitor left alone cause no
    // ShapeChanged.
    SetSize(size);
    SetDirection(direction);
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    // An enum can hold any cast integer, so a bad value is reported and the old direction stays.
    if (direction != CapsuleDirection2D::Vertical && direction != CapsuleDirection2D::Horizontal) {
        log::Warningf(
            "CapsuleCollider2D.direction on \"{}\": {} is not a direction (0 Vertical, 1 "
            "Horizontal)",
            gameObject().name, static_cast<int>(direction));
        return;
    }
    if (direction == direction_) return;
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(const ShapeMapping& m, std::vector<ColliderShape>& out) const {
    // Scale is applied to the size first so that the ends stay round on a stretched object.
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float width = (vertical ? size_.x * m.ScaleX() : size_.y * m.ScaleY());
    const float length = (vertical ? size_.y * m.ScaleY() : size_.x * m.ScaleX());
    const Vec2 center = m.Point(offset());
    const float radius = width * 0.5f;
    // At scale 1 the default 0.5 x 1 gives radius 0.25 and half 0.25.
    const float half = length * 0.5f - radius;  // from the centre to each end circle's centre
    // Here the rectangle would have almost no length or a negative one.
    if (half <= 1e-4f) {
        out.push_back(ColliderShape::Circle(center, radius));
        return;
    }
    // Normalized because half and radius already include the scale, which would otherwise count
    // twice.
    const Vec2 axis = m.Direction(vertical ? Vec2{0, 1} : Vec2{1, 0}).Normalized();
    const Vec2 side{-axis.y, axis.x};
    const Vec2 a = center + axis * half, b = center - axis * half;
    out.push_back(ColliderShape::Polygon(
        {b - side * radius, b + side * radius, a + side * radius, a - side * radius}));
    // Each circle is centred on an end edge of the rectangle, so its outer half forms the rounded
    // end.
    out.push_back(ColliderShape::Circle(a, radius));
    out.push_back(ColliderShape::Circle(b, radius));
}

}  // namespace ef
