/*
 * Turns the lean of a hinged handle into one of two targets and moves a gate, or failing that a
 * mirror, towards it frame by frame. Start fits the hinge limits to the pose the map gave and
 * detaches the parts that must not follow the lever. Update reads the lean afresh each frame, so
 * the gate turns round as soon as the handle tips over. Sound is a small state machine: a
 * collision arms canSound, and SoundTowards uses it up.
 */
#include "game/elements/Lever.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collision2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/core/CoreServices.hpp"
#include "game/elements/Mechanism.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {
namespace {

constexpr float kMirrorDown = 90;  // degrees: the mirror's turn while the lever leans back

}  // namespace

void Lever::VisitFields(ef::FieldVisitor& v) {
    v.Field("body2D", body2D);
    v.Field("Rope", Rope);
    v.Field("pos1", pos1);
    v.Field("pos2", pos2);
    v.Field("guong", guong);
    v.Field("maxLean", maxLean, {0, 90, "deg"});
    v.Field("leverBase", leverBase);
}

void Lever::Start() {
    Mechanism::Detach(leverBase.Get());
    if (ef::Rigidbody2D* body = body2D.Get())
        if (auto* hinge = body->gameObject().GetComponent<ef::HingeJoint2D>()) {
            // The hinge counts its angle from the pose it is made in: the map's lean.
            const float lean = std::remainder(body->transform().rotation(), 360.0f);
            // The limits are shifted by the starting lean so that they stay centred on upright. A
            // handle placed at 340 degrees has a lean of -20; with maxLean 35 the limits become
            // -15 and 55, which is again -35 to 35 from upright.
            hinge->useLimits = true;
            hinge->lowerAngle = -maxLean - lean;
            hinge->upperAngle = maxLean - lean;
        }
    if (!Rope.GetObject()) return;
    Mechanism::Detach(pos1.Get());
    Mechanism::Detach(pos2.Get());
}

void Lever::Update() {
    const ef::Rigidbody2D* body = body2D.Get();
    const float turn = body ? body->transform().rotation() : transform().rotation();
    // The quaternion's z is sin(turn / 2): at most 0 for turns in [-180, 0].
    const bool leansBack = std::sin(turn * ef::kDeg2Rad * 0.5f) <= 0;
    const ef::GameObject* target = leansBack ? pos1.Get() : pos2.Get();
    if (ef::GameObject* gate = Rope.Get()) {
        // Leaning back, the remaining distance is tested before the gate moves, the other way
        // after it, so the 0.5 limit is judged one step apart in the two directions.
        if (leansBack) SoundTowards(target);
        if (Mechanism::PlaneDistance(gate, target) > 0) OperatedElements::Note(TypeName());
        Mechanism::StepTowards(gate, target);
        if (!leansBack) SoundTowards(target);
    } else if (ef::GameObject* mirror = guong.Get()) {
        ef::Transform& t = mirror->transform();
        const float to = leansBack ? kMirrorDown : 0.0f;
        // remainder takes the short way round: from 359 to 0 degrees it gives 1, not 359. Easing
        // covers a share of what is left each frame, so the last degree no longer counts as
        // operating.
        if (std::fabs(std::remainder(to - t.rotation(), 360.0f)) > 1)
            OperatedElements::Note(TypeName());
        t.SetRotation(ef::SlerpDegrees(t.rotation(), to, ef::Time::DeltaTime()));
    }
}

void Lever::SoundTowards(const ef::GameObject* anchor) {
    const ef::Rigidbody2D* body = body2D.Get();
    // A failed test leaves canSound set, so a push that starts slowly can still sound in a later
    // frame.
    if (!canSound || !body || body->velocity().Length() <= kSoundSpeed) return;
    if (Mechanism::PlaneDistance(Rope.Get(), anchor) < kSoundDistance) return;
    canSound = false;
    CoreServices::Get().PlaySound(kSound);
}

void Lever::OnCollisionEnter2D(const ef::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->tag.find("Player") == std::string::npos)
        return;
    if (!canSet) return;
    canSound = true;
    canSet = false;
    StopRoutine(rearm_);
    rearm_ = Invoke([this] { canSet = true; }, kRearmDelay);
}

ef::Status Lever::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    // The body is needed in both forms. A mirror excuses the gate and its anchors only while Rope
    // is empty, because Update prefers the gate when both are set.
    if (ef::Status s = Mechanism::Require(info, {{"body2D", &body2D}}); !s) return s;
    if (guong.GetObject() && !Rope.GetObject()) return {};
    return Mechanism::Require(info, {{"Rope", &Rope}, {"pos1", &pos1}, {"pos2", &pos2}});
}

}  // namespace ef::game
