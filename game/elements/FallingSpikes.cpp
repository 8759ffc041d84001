/*
 * Drops hanging spikes when a character enters a trigger and breaks them at the next collision.
 * The flag falling joins the two callbacks: contacts before the drop break nothing.
 */
#include "game/elements/FallingSpikes.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

void FallingSpikes::Awake() {
    if (!body2D) body2D = gameObject().GetComponent<ef::Rigidbody2D>();
}

void FallingSpikes::OnTriggerEnter2D(ef::Collider2D& other) {
    if (falling || !ElementLevel::IsCharacter(other)) return;
    falling = true;
    if (ef::Rigidbody2D* body = body2D.Get()) {
        body->SetGravityScale(gravityValue);
        // A body at rest may be asleep, and would then hang on despite its new gravity scale.
        body->WakeUp();
    }
    OperatedElements::Note(TypeName());
}

void FallingSpikes::OnCollisionEnter2D(const ef::Collision2D&) {
    if (falling) DesTroyEnemy();
}

void FallingSpikes::DesTroyEnemy() {
    // Several contacts can begin close together; the flag keeps the effect and sound to one.
    if (broken_) return;
    broken_ = true;
    if (PoolingManager* pool = PoolingManager::Find()) {
        if (ef::GameObject* effect = pool->GetVFX(PooledEffectKind::RockFallBreak)) {
            effect->transform().SetPosition(transform().position());
            // The effect belongs to the pool, so it is handed back after 5 s, not destroyed with
            // the spikes.
            pool->DisableObjectWithTime(effect, kEffectSeconds);
        }
    }
    CoreServices::Get().PlaySound(kBreakSound);
    ef::GameObject::Destroy(&gameObject());
}

void FallingSpikes::VisitFields(ef::FieldVisitor& v) {
    v.Field("body2D", body2D);
    v.Field("gravityValue", gravityValue, {0, 20, "× gravity"});
}

}  // namespace ef::game
