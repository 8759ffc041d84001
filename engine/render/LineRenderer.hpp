#pragma once
// LineRenderer: a polyline of constant or tapering width (world units), coloured from
// startColor to endColor along its length. With useWorldSpace the positions are world points;
// otherwise they are local to the transform (they move, turn and scale with it; width does not
// scale). Corners are mitred, the mitre capped at twice the width so sharp turns stay tidy.
#include <vector>

#include "engine/render/Renderer.hpp"

namespace ef {

class LineRenderer : public Renderer {
    EF_COMPONENT(LineRenderer)
  public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::White(), endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point to the first

    int positionCount() const { return int(positions.size()); }
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color c) { startColor = endColor = c; }

    bool GetWorldBounds(Rect& out) override;
    void Draw(const RenderContext& context) override;
    void VisitFields(FieldVisitor& v) override;

  private:
    void WorldPoints(std::vector<Vec2>& out) const;
    std::vector<Vec2> scratch_;
};

}  // namespace ef
