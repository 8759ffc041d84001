/*
 * Makes the ice vanish and return in three stages: a landing only starts the fade, the clip's
 * event removes the collider, and the Return routine restores it. gone_ is true from the event
 * until the return and blocks landings and repeated events in between.
 */
#include "game/elements/VanishingIce.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/scene/Fields.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/OperatedElements.hpp"
#include "game/level/PlayerController.hpp"

namespace ef::game {

void VanishingIce::VisitFields(ef::FieldVisitor& v) {
    v.Field("anim", anim);
}

void VanishingIce::Awake() {
    if (!anim) anim = gameObject().GetComponent<ef::Animator>();
}

void VanishingIce::OnCollisionEnter2D(const ef::Collision2D& collision) {
    if (gone_ || !collision.collider || !anim) return;
    if (!ElementLevel::IsCharacter(*collision.collider)) return;
    const float feet = collision.collider->transform().position().y;
    // The character's position counts as its feet. With the ice at y = 3, feet at 2.9 count as a
    // landing and feet at 2.8 do not.
    if (feet < transform().position().y - kLandingTolerance) return;
    OperatedElements::Note(TypeName());
    // The collider stays on during the fade, so the ice still carries the character; a second
    // landing merely sets the same bool again.
    anim->SetBool(kVanishBool, true);
}

void VanishingIce::OnAnimationEvent(std::string_view name) {
    if (name == kVanishedEvent) pBienMat();
}

void VanishingIce::pBienMat() {
    if (gone_) return;
    // Set before the routine starts, so a repeated event cannot start a second Return.
    gone_ = true;
    if (auto* collider = gameObject().GetComponent<ef::Collider2D>()) collider->SetEnabled(false);
    if (anim) anim->SetEnabled(false);
    StartRoutine(Return());
}

ef::Routine VanishingIce::Return() {
    co_await ef::WaitSeconds{kGoneSeconds};
    gone_ = false;
    if (auto* collider = gameObject().GetComponent<ef::Collider2D>()) collider->SetEnabled(true);
    if (ef::Animator* a = anim.Get()) {
        // Cleared before the animator runs again; otherwise it would resume with the vanish
        // condition still set.
        a->SetBool(kVanishBool, false);
        a->SetEnabled(true);
    }
}

}  // namespace ef::game
