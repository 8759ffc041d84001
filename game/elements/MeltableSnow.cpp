/*
 * Replaces a snow block with water by widening the water's sprite a little each frame while the
 * melting flag is set, then switching the block off. Start has to find the sprite and store its
 * full width first, since Update does nothing without it.
 */
#include "game/elements/MeltableSnow.hpp"

#include <algorithm>

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/elements/Mechanism.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

void MeltableSnow::VisitFields(ef::FieldVisitor& v) {
    v.Field("water", water);
    v.Field("snowScaleMax", snowScaleMax, {0, 100, ""});
}

void MeltableSnow::Start() {
    tanbang = false;
    ef::GameObject* w = water.Get();
    if (!w) return;
    // As a child the water would vanish with the snow object when the melt ends.
    Mechanism::Detach(w);
    waterSprite_ = w->GetComponentInChildren<ef::SpriteRenderer>(true);
    if (!waterSprite_) return;
    waterSize_ = waterSprite_->size.x;
    waterSprite_->size.x = 0;
}

void MeltableSnow::Update() {
    if (!tanbang || !waterSprite_) return;
    OperatedElements::Note(TypeName());
    if (ef::GameObject* w = water.Get(); w && !w->activeSelf()) w->SetActive(true);
    // The cap makes the width land exactly on the full size, which the test below relies on. A
    // width of 2.1 at 4.2 units per second takes half a second.
    waterSprite_->size.x =
        std::min(waterSize_, waterSprite_->size.x + kWidenPerSecond * ef::Time::DeltaTime());
    if (waterSprite_->size.x < waterSize_) return;
    tanbang = false;
    if (auto* collider = gameObject().GetComponent<ef::Collider2D>()) collider->SetEnabled(false);
    gameObject().SetActive(false);
}

void MeltableSnow::OnCollisionEnter2D(const ef::Collision2D& collision) {
    if (!collision.collider || !ElementLevel::IsCharacter(*collision.collider)) return;
    OperatedElements::Note(TypeName());
}

ef::Status MeltableSnow::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    return ElementLevel::Required(info, "water", water);
}

}  // namespace ef::game
