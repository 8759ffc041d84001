/*
 * Adds to Patrol what happens on arrival at an end: the y scale changes sign, so a second arrival
 * restores it, and the animator is switched for the next leg.
 */
#include "game/elements/SpiderPatrol.hpp"

#include "engine/scene/Fields.hpp"

namespace ef::game {

void SpiderPatrol::Arrived(bool atPos1) {
    ef::Vec3 s = transform().localScale();
    s.y = -s.y;
    transform().SetLocalScale(s);
    if (ef::Animator* a = anim.Get()) a->SetEnabled(!atPos1);
}

void SpiderPatrol::VisitFields(ef::FieldVisitor& v) {
    Patrol::VisitFields(v);
    v.Field("anim", anim);
}

}  // namespace ef::game
