/*
 * Shows a hint on a character's first entry and hides it on leaving. As active is also a layout
 * field, a sign can start with it set and then never shows its hint.
 */
#include "game/elements/HintOfItem.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

void HintOfItem::OnEnable() {
    if (ef::GameObject* h = hint.Get()) h->SetActive(false);
}

void HintOfItem::OnTriggerEnter2D(ef::Collider2D& other) {
    if (active || !ElementLevel::IsCharacter(other)) return;
    if (ef::GameObject* h = hint.Get()) h->SetActive(true);
    active = true;
}

void HintOfItem::OnTriggerExit2D(ef::Collider2D& other) {
    if (!ElementLevel::IsCharacter(other)) return;
    // Characters inside are not counted: with two there, the first to leave hides the hint.
    if (ef::GameObject* h = hint.Get()) h->SetActive(false);
}

void HintOfItem::VisitFields(ef::FieldVisitor& v) {
    v.Field("hint", hint);
    v.Field("active", active);
}

}  // namespace ef::game
