/*
 * Drives a blade along its track and notes when a character has come near it. Awake seeds the
 * signed speeds; FixedUpdate turns them round at the anchors, moves the blade and passes the
 * track's span to NoteMet. Along picks the axis, so the turning logic is the same for both track
 * directions.
 */
#include "game/elements/Saw.hpp"

#include <cmath>

#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/OperatedElements.hpp"
#include "game/level/PlayerController.hpp"

namespace ef::game {

void Saw::Awake() {
    move = speedMove;
    rotate = speedRotate;
}

float Saw::Along(const ef::GameObject& o) const {
    const ef::Vec3 p = o.transform().position();
    return moveY ? p.y : p.x;
}

void Saw::FixedUpdate() {
    ef::GameObject* blade = saw.Get();
    const ef::GameObject* low = pos1.Get();
    const ef::GameObject* high = pos2.Get();
    if (!blade || !low || !high) return;
    const float at = Along(*blade);
    // The sign is set from the end reached, not flipped, so a blade that overshoots keeps heading
    // inward: with pos2 at x = 6 and the blade at 6.03, move becomes -2 and stays so until pos1 is
    // reached.
    if (at <= Along(*low)) {
        move = speedMove;
        rotate = -speedRotate;
    }
    if (at >= Along(*high)) {
        move = -speedMove;
        rotate = speedRotate;
    }
    const float dt = ef::Time::FixedDeltaTime();
    ef::Transform& t = blade->transform();
    const float step = static_cast<float>(move) * dt;
    t.Translate(moveY ? ef::Vec3{0, step, 0} : ef::Vec3{step, 0, 0});
    t.SetLocalRotation(t.localRotation() + static_cast<float>(rotate) * dt);
    const ef::Vec3 p = t.position();
    NoteMet(Along(*low), Along(*high), moveY ? p.x : p.y);
}

// The record is kept by TypeName, so one saw met settles it for every saw. For a horizontal track
// at y = 2, a character inside the span at y = 3.4 counts and one at 3.6 does not.
void Saw::NoteMet(float low, float high, float across) {
    if (OperatedElements::Has(TypeName())) return;
    for (const PlayerController* c : met_.Characters()) {
        if (!c) continue;
        const ef::Vec3 p = c->transform().position();
        const float along = moveY ? p.y : p.x;
        const float off = moveY ? p.x : p.y;
        if (along >= low && along <= high && std::fabs(off - across) <= kMetDistance) {
            OperatedElements::Note(TypeName());
            return;
        }
    }
}

ef::Status Saw::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    for (auto [field, ref] : {std::pair<const char*, const ef::RefBase*>{"saw", &saw},
                              {"pos1", &pos1},
                              {"pos2", &pos2}})
        if (ef::Status s = ElementLevel::Required(info, field, *ref); !s) return s;
    return {};
}

void Saw::VisitFields(ef::FieldVisitor& v) {
    v.Field("saw", saw);
    v.Field("pos1", pos1);
    v.Field("pos2", pos2);
    v.Field("moveY", moveY);
    v.Field("speedMove", speedMove, {0, 50, "world units per second"});
    v.Field("speedRotate", speedRotate, {0, 3600, "degrees per second"});
    v.Field("audioSource", audioSource);
}

}  // namespace ef::game
