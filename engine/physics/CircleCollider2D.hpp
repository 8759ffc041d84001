#pragma once
// CircleCollider2D: a circle of `radius` (world units) around the offset. A scaled object
// scales the radius by the larger of its two scale factors.
#include "engine/physics/Collider2D.hpp"

namespace ef {

class CircleCollider2D : public Collider2D {
    EF_COMPONENT(CircleCollider2D)
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void VisitFields(FieldVisitor& v) override;  // + radius
    void BuildShapes(const ShapeMapping& m, std::vector<ColliderShape>& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace ef
