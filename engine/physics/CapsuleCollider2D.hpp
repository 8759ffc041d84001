#pragma once
// CapsuleCollider2D: a rectangle of `size` with fully rounded ends along `direction` (the usual
// character shape: it slides over the seams of tiled ground). When the length along the
// direction is no more than the width, it is a circle of that width.
#include "engine/physics/Collider2D.hpp"

namespace ef {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
    EF_COMPONENT(CapsuleCollider2D)
  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    // + size, direction (0 Vertical, 1 Horizontal)
    void VisitFields(FieldVisitor& v) override;
    void BuildShapes(const ShapeMapping& m, std::vector<ColliderShape>& out) const override;

  private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace ef
