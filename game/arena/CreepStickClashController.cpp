/*
 * Moves the running enemy through a fight. Fight tweens it to posMoveXAttack and arrival starts
 * the attack loop; DelayFightNextStep first steps in from the start, then calls Fight, so that
 * route takes 0.5 + 1 = 1.5 seconds. An inactive creep ignores both.
 */
#include "game/arena/CreepStickClashController.hpp"

#include "engine/tween/Tween.hpp"
#include "game/arena/EnemyStickClashAnimationController.hpp"
#include "game/arena/GameStickClashManager.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"

namespace ef::game {

void CreepStickClashController::Fight() {
    if (!isActive) return;
    if (auto* anim = enemyAnimationController.Get()) anim->SetAnimation("run_sword", true);
    const ef::Vec3 p = transform().position();
    ef::Tween::Kill(transform());
    ef::Tween::MoveTo(transform(), {posMoveXAttack, p.y, p.z}, kRunSeconds)
        .SetEase(ef::Ease::Linear)
        .OnComplete([self = ef::Ref<CreepStickClashController>(this)] {
            if (auto* c = self.Get()) c->EnemyAttackAnim();
        });
}

void CreepStickClashController::EnemyAttackAnim() {
    Arrive();
}

void CreepStickClashController::DelayFightNextStep() {
    if (!isActive) return;
    StepIn([self = ef::Ref<CreepStickClashController>(this)] {
        if (auto* c = self.Get()) c->Fight();
    });
}

void CreepStickClashController::RandomSkinID() {
    if (!isActive) return;
    // ArenaRandom includes both ends, giving ids 0 to 3. The id is stored first because
    // SetSkinPlayer reads it back from GameConfig.
    GameConfig::SetStickClashCreepSkinSelectedID(ArenaRandom(0, kSkinCount - 1));
    if (auto* anim = enemyAnimationController.Get()) anim->SetSkinPlayer();
    PostEvent(this, EventID::UpdateStickClashModeEnemyLevel);
}

}  // namespace ef::game
