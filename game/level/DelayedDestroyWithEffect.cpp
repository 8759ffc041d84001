/*
 * Waits once from Start, then swaps the object for an effect instance in the same pose.
 */
#include "game/level/DelayedDestroyWithEffect.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/pool/PoolingManager.hpp"

namespace ef::game {

void DelayedDestroyWithEffect::Start() {
    Invoke([this] { End(); }, aliveTime);
}

void DelayedDestroyWithEffect::End() {
    if (!Effect.empty()) {
        // If no instance can be made, the object is still removed below.
        if (ef::GameObject* fx = PoolingManager::InstantiateTemplate(Effect)) {
            // The pose is copied before this object is destroyed.
            fx->transform().SetPosition(transform().position());
            fx->transform().SetRotation(transform().rotation());
        }
    }
    ef::GameObject::Destroy(&gameObject());
}

void DelayedDestroyWithEffect::VisitFields(ef::FieldVisitor& v) {
    v.Field("aliveTime", aliveTime);
    v.Field("Effect", Effect);
}

}  // namespace ef::game
