#include "game/elements/Updraft.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

void Updraft::OnTriggerEnter2D(ef::Collider2D& other) {
    Lift(other);
}

void Updraft::OnTriggerStay2D(ef::Collider2D& other) {
    Lift(other);
}

void Updraft::Lift(ef::Collider2D& other) {
    // A trigger on a body (a character's magnet ring) is not something the air pushes; only
    // the body's solid collider is.
    if (other.isTrigger()) return;
    ef::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    body->SetVelocity(kLift);
    if (ElementLevel::IsCharacter(other)) OperatedElements::Note(TypeName());
}

}  // namespace ef::game
