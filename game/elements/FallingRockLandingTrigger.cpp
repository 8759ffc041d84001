/*
 * Shakes the camera through the linked rock on touching ground, then switches its own object off
 * so that one landing gives one shake.
 */
#include "game/elements/FallingRockLandingTrigger.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"

namespace ef::game {

void FallingRockLandingTrigger::OnTriggerEnter2D(ef::Collider2D& other) {
    if (other.gameObject().tag != kGroundTag) return;
    if (FallingRock* rock = falling.Get()) rock->ShakeCam();
    gameObject().SetActive(false);
}

void FallingRockLandingTrigger::VisitFields(ef::FieldVisitor& v) {
    v.Field("falling", falling);
}

}  // namespace ef::game
