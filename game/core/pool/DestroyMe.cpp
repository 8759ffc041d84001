/*
 * Counts aliveTime down from the first Update and requests destruction once, passing over objects
 * already marked for it.
 */
#include "game/core/pool/DestroyMe.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {

void DestroyMe::pDie() {
    ef::GameObject::Destroy(&gameObject());
}

void DestroyMe::Update() {
    // With aliveTime 0 the deadline is the current time, so the first Update destroys the object.
    if (deadline_ < 0) deadline_ = ef::Time::SinceStart() + double(aliveTime);
    if (ef::Time::SinceStart() >= deadline_ && !gameObject().IsDestroyRequested()) pDie();
}

void DestroyMe::VisitFields(ef::FieldVisitor& v) {
    v.Field("aliveTime", aliveTime);
}

}  // namespace ef::game
