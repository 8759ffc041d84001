/*
 * Drops a linked enemy once a character touches the trigger. The contact only sets a flag; Update
 * then moves the enemy down at constant speed and destroys it below the level's bottom.
 */
#include "game/elements/FallingEnemyTrigger.hpp"

#include "engine/content/LevelMap.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/time/Time.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

ef::Ref<FallingEnemyTrigger> FallingEnemyTrigger::last_;

void FallingEnemyTrigger::Awake() {
    last_ = this;
}

void FallingEnemyTrigger::OnTriggerEnter2D(ef::Collider2D& other) {
    if (fall || !ElementLevel::IsCharacter(other)) return;
    fall = true;
    OperatedElements::Note(TypeName());
}

float FallingEnemyTrigger::Bottom() const {
    // Without a scene or a map in it, the bottom is a fixed depth below the trigger itself.
    if (const ef::Scene* s = gameObject().scene())
        if (const auto* map = s->FindObjectOfType<ef::LevelMap>()) return map->bounds().y;
    return transform().position().y - kDepthWithoutMap;
}

void FallingEnemyTrigger::Update() {
    ef::GameObject* enemy = enemyFall1.Get();
    if (!fall || !enemy) return;
    enemy->transform().Translate({0, -kFallSpeed * ef::Time::DeltaTime(), 0});
    if (enemy->transform().position().y < Bottom()) {
        ef::GameObject::Destroy(enemy);
        // Cleared so that the next Update returns early and does not move an enemy already given
        // to Destroy.
        enemyFall1 = nullptr;
    }
}

void FallingEnemyTrigger::VisitFields(ef::FieldVisitor& v) {
    v.Field("enemyFall1", enemyFall1);
}

}  // namespace ef::game
