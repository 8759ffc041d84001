/*
 * Starts the linked rock's fall when a character enters, then switches its own object off, even if
 * no rock is linked.
 */
#include "game/elements/FallingRockTrigger.hpp"

#include "engine/scene/Fields.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

void FallingRockTrigger::OnTriggerEnter2D(ef::Collider2D& other) {
    if (!ElementLevel::IsCharacter(other)) return;
    if (FallingRock* rock = falling.Get()) rock->StartFalling();
    gameObject().SetActive(false);
}

void FallingRockTrigger::VisitFields(ef::FieldVisitor& v) {
    v.Field("falling", falling);
}

}  // namespace ef::game
