/*
 * Takes the boss through its turn: a wait, a leap along an arc to posMoveXAttack, then the attack.
 * Fight starts a coroutine that moves the transform itself frame by frame and ends in
 * EnemyAttackAnim, which passes on to Arrive. DelayFightNextStep leads back into Fight after a
 * delay, and Fight tests isActive again at that point.
 */
#include "game/arena/BossStickClashController.hpp"

#include <cmath>

#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "game/arena/EnemyStickClashAnimationController.hpp"
#include "game/arena/GameStickClashManager.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"

namespace ef::game {

void BossStickClashController::Fight() {
    if (!isActive) return;
    if (auto* anim = enemyAnimationController.Get()) anim->SetAnimation("jump", true);
    StopRoutine(jump_);
    jump_ = StartRoutine(JumpAtCharacters());
}

ef::Routine BossStickClashController::JumpAtCharacters() {
    co_await ef::WaitSeconds{kJumpDelay};
    const ef::Vec3 from = transform().position();
    // One arc: linear across, a parabola of kJumpHeight up and back down.
    for (float t = 0; t < kJumpSeconds;) {
        co_await ef::NextFrame{};
        // The clamp makes the last pass reach k = 1 exactly, so even after a long frame the boss
        // lands on posMoveXAttack at its take-off height.
        t = std::min(kJumpSeconds, t + ef::Time::DeltaTime());
        const float k = t / kJumpSeconds;
        // 4k(1 - k) is 0 at both ends and 1 at k = 0.5: with kJumpHeight 2 the boss is 1.5 up at k
        // = 0.25 and 2 up halfway.
        transform().SetPosition({from.x + (posMoveXAttack - from.x) * k,
                                 from.y + kJumpHeight * 4 * k * (1 - k), from.z});
    }
    EnemyAttackAnim();
}

void BossStickClashController::EnemyAttackAnim() {
    Arrive();
}

void BossStickClashController::DelayFightNextStep() {
    if (!isActive) return;
    StepIn([self = ef::Ref<BossStickClashController>(this)] {
        if (auto* b = self.Get()) b->Fight();
    });
}

void BossStickClashController::RandomSkinID() {
    if (!isActive) return;
    GameConfig::SetStickClashBossSkinSelectedID(ArenaRandom(1, kSkinCount));
    if (auto* anim = enemyAnimationController.Get()) anim->SetSkinPlayer();
    PostEvent(this, EventID::UpdateStickClashModeEnemyLevel);
}

}  // namespace ef::game
