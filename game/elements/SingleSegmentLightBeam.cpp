/*
 * Casts a ray each frame and stretches the line to the point it hits. The ray runs from pos2 along
 * pos1 - pos2, while the drawn line begins at this object, so the anchors set the aim and the
 * object sets the visible origin. Awake must find the line before Start colours it.
 */
#include "game/elements/SingleSegmentLightBeam.hpp"

#include "engine/physics/Physics2D.hpp"
#include "engine/scene/Fields.hpp"
#include "game/elements/BeamEffects.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/elements/Mechanism.hpp"

namespace ef::game {
namespace {

ef::Vec2 PlanePosition(const ef::GameObject& o) {
    const ef::Vec3 p = o.transform().position();
    return {p.x, p.y};
}

}  // namespace

void SingleSegmentLightBeam::VisitFields(ef::FieldVisitor& v) {
    v.Field("lr", lr);
    v.Field("pos1", pos1);
    v.Field("pos2", pos2);
    v.Field("tiado", tiado);
    v.Field("coldColor", coldColor);
    v.Field("warmColor", warmColor);
}

void SingleSegmentLightBeam::Awake() {
    if (!lr) lr = gameObject().GetComponent<ef::LineRenderer>();
}

void SingleSegmentLightBeam::Start() {
    Mechanism::Detach(pos1.Get());
    Mechanism::Detach(pos2.Get());
    if (ef::LineRenderer* line = lr.Get()) line->SetColor(tiado ? warmColor : coldColor);
}

void SingleSegmentLightBeam::Update() {
    ef::LineRenderer* line = lr.Get();
    if (!line || !pos1 || !pos2) return;
    const ef::Vec2 from = PlanePosition(*pos2);
    pos = PlanePosition(*pos1) - from;
    const ef::Vec2 start = PlanePosition(gameObject());
    // Rewrites the line as exactly two points, so that index 1 exists for SetPosition below. The
    // old end is carried over for a frame without a hit; a line that had no second point gets its
    // start there, which gives it no length.
    line->SetPositions(
        {{start.x, start.y, 0},
         line->positionCount() > 1 ? line->GetPosition(1) : ef::Vec3{start.x, start.y, 0}});
    const ef::RaycastHit2D hit = ef::Physics2D::Raycast(from, pos);
    if (!hit) return;
    line->SetPosition(1, {hit.point.x, hit.point.y, 0});
    BeamEffects::Apply(hit, !tiado);
}

ef::Status SingleSegmentLightBeam::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    if (ef::Status s = ElementLevel::Required(info, "pos1", pos1); !s) return s;
    return ElementLevel::Required(info, "pos2", pos2);
}

}  // namespace ef::game
