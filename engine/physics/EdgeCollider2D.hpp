#pragma once
// EdgeCollider2D: a polyline of object local points, for ledges, thin walls and terrain.
//   Segments  every segment collides on both sides (a thin wall, an open ledge)
//   Chain     one smooth open chain that collides on the LEFT of the walking direction only
//             (points from left to right: things land on top); bodies slide across its joints
//             without catching, so long tiled ground should use it
//   Loop      a closed outline, solid inside, either winding; collides from outside only
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace ef {

enum class EdgeMode2D { Segments, Chain, Loop };

class EdgeCollider2D : public Collider2D {
    EF_COMPONENT(EdgeCollider2D)
  public:
    EdgeCollider2D();
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    EdgeMode2D mode() const { return mode_; }
    void SetMode(EdgeMode2D mode);

    void VisitFields(FieldVisitor& v) override;  // + points, mode (0 Segments, 1 Chain, 2 Loop)
    void BuildShapes(const ShapeMapping& m, std::vector<ColliderShape>& out) const override;

  private:
    std::vector<Vec2> points_;  // one unit-long segment until set
    EdgeMode2D mode_ = EdgeMode2D::Segments;
};

}  // namespace ef
