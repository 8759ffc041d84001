#pragma once
// BoxCollider2D: a rectangle of `size` (world units, before scale) centred on the offset.
#include "engine/physics/Collider2D.hpp"

namespace ef {

class BoxCollider2D : public Collider2D {
    EF_COMPONENT(BoxCollider2D)
  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    void VisitFields(FieldVisitor& v) override;  // + size
    void BuildShapes(const ShapeMapping& m, std::vector<ColliderShape>& out) const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace ef
