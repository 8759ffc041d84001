#pragma once
// PolygonCollider2D: a closed outline (object local points, any winding). Convex outlines of up
// to 8 points are one shape; others are cut into triangles. An outline that crosses itself
// keeps only the parts that could be cut, with a warning.
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace ef {

class PolygonCollider2D : public Collider2D {
    EF_COMPONENT(PolygonCollider2D)
  public:
    PolygonCollider2D();
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void VisitFields(FieldVisitor& v) override;  // + points
    void BuildShapes(const ShapeMapping& m, std::vector<ColliderShape>& out) const override;

  private:
    std::vector<Vec2> points_;  // a unit square until set
};

}  // namespace ef
