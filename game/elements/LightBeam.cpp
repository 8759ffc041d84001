/*
 * Traces a ray from a fixed start through its mirror bounces, collects the corner points and draws
 * them as one line. Update casts the first ray; Follow takes over from the first hit and ends on a
 * non-mirror, in the open or at the bounce limit. The two kinds of beam differ in when they act on
 * what they meet: one at every hit, the other in EndOn, where it also holds or releases a
 * receiver.
 */
#include "game/elements/LightBeam.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/scene/Fields.hpp"
#include "game/elements/BeamEffects.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

void ReflectingLightBeam::VisitFields(ef::FieldVisitor& v) {
    v.Field("direction", direction);
    v.Field("maxReflections", maxReflections, {0, 100, ""});
    v.Field("defaultRayDistance", defaultRayDistance, {1, 10000, "m"});
    v.Field("lr", lr);
    v.Field("tiaxanh", tiaxanh);
    v.Field("layerMask", layerMask);
    v.Field("coldColor", coldColor);
    v.Field("warmColor", warmColor);
}

void ReflectingLightBeam::Awake() {
    if (!lr) lr = gameObject().GetComponent<ef::LineRenderer>();
}

void ReflectingLightBeam::Start() {
    const ef::Vec3 p = transform().position();
    // Taken once: Update casts from startPoint and does not read the object's position again.
    startPoint = {p.x, p.y};
    if (ef::LineRenderer* line = lr.Get()) line->SetColor(tiaxanh ? coldColor : warmColor);
}

void ReflectingLightBeam::Update() {
    const float distance = static_cast<float>(defaultRayDistance);
    const ef::RaycastHit2D hit = ef::Physics2D::Raycast(startPoint, direction, distance, RayMask());
    currentReflections = 0;
    Points.assign(1, {startPoint.x, startPoint.y, 0});
    if (hit) {
        Follow(hit, startPoint);
    } else {
        const ef::Vec2 end = startPoint + direction.Normalized() * kInfinity;
        Points.push_back({end.x, end.y, 0});
    }
    if (ef::LineRenderer* line = lr.Get()) line->SetPositions(Points);
}

void ReflectingLightBeam::Follow(ef::RaycastHit2D hit, ef::Vec2 from) {
    const float distance = static_cast<float>(defaultRayDistance);
    // The count is tested before it rises, so a limit of 10 allows 11 hit points. When the limit
    // ends the loop on a mirror, the last ray cast is dropped and EndOn is not called.
    while (currentReflections <= maxReflections) {
        Points.push_back({hit.point.x, hit.point.y, 0});
        ++currentReflections;
        if (!receivers_) BeamEffects::Apply(hit, tiaxanh);
        if (hit.tag() != BeamEffects::kMirrorTag) {
            EndOn(hit);
            return;
        }
        const ef::Vec2 d = (hit.point - from).Normalized();
        // Mirrors d about the surface. With d (1, 0) and normal (-1, 0) the dot product is -1, so
        // r is (1, 0) - (2, 0) = (-1, 0), straight back.
        const ef::Vec2 r = d - hit.normal * (2 * ef::Vec2::Dot(d, hit.normal));
        // The small offset along r keeps the new ray from starting on the mirror it has just left.
        const ef::RaycastHit2D next =
            ef::Physics2D::Raycast(hit.point + r * kBounceOffset, r, distance, RayMask());
        if (!next) {
            const ef::Vec2 end = hit.point + r * distance;
            Points.push_back({end.x, end.y, 0});
            return;
        }
        from = hit.point;
        hit = next;
    }
}

void ReflectingLightBeam::EndOn(const ef::RaycastHit2D&) {}

void LightBeam::EndOn(const ef::RaycastHit2D& hit) {
    BeamEffects::Apply(hit, tiaxanh);
    BeamReceiverGate* receiver = hit.tag() == BeamEffects::kReceiverTag
                                     ? hit.collider->gameObject().GetComponent<BeamReceiverGate>()
                                     : nullptr;
    if (receiver) {
        // Moving straight from one receiver to another must release the old one here, as the
        // branch below is not reached.
        if (ropeMove && ropeMove.Get() != receiver) ropeMove->Release(this);
        ropeMove = receiver;
        receiver->Hold(this);
        OperatedElements::Note(TypeName());
    } else if (BeamReceiverGate* last = ropeMove.Get()) {
        // ropeMove is kept, so Release is called again each frame the beam ends elsewhere.
        last->Release(this);
    }
}

void LightBeam::OnDisable() {
    if (BeamReceiverGate* last = ropeMove.Get()) last->Release(this);
}

}  // namespace ef::game
