/*
 * Mirrors the creature on every arrival, whichever end it is: an x scale of 2 becomes -2, and the
 * next arrival restores it.
 */
#include "game/elements/EnemyPatrol.hpp"

#include "engine/scene/Fields.hpp"

namespace ef::game {

void EnemyPatrol::Arrived(bool) {
    ef::Vec3 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
    faceRight = !faceRight;
}

void EnemyPatrol::VisitFields(ef::FieldVisitor& v) {
    Patrol::VisitFields(v);
    v.Field("speed", speed, {0, 50, "world units per second"});
    v.Field("faceRight", faceRight);
}

}  // namespace ef::game
