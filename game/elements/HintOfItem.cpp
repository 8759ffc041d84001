/*
 * Shows a hint object on a character's first entry into the trigger and hides it when a character
 * leaves.
 */
#include "game/elements/HintOfItem.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "game/elements/PickupLinks.hpp"

namespace ef::game {

void HintOfItem::OnEnable() {
    if (ef::GameObject* h = hint.Get()) h->SetActive(false);
}

void HintOfItem::OnTriggerEnter2D(ef::Collider2D& other) {
    if (active || !IsCharacter(other)) return;
    if (ef::GameObject* h = hint.Get()) h->SetActive(true);
    active = true;
}

void HintOfItem::OnTriggerExit2D(ef::Collider2D& other) {
    if (!IsCharacter(other)) return;
    // `active` is left set on exit; clearing it would let the hint appear again at the next entry.
    if (ef::GameObject* h = hint.Get()) h->SetActive(false);
}

void HintOfItem::VisitFields(ef::FieldVisitor& v) {
    v.Field("hint", hint);
    v.Field("active", active);
}

}  // namespace ef::game
